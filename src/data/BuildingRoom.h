// What the building rules read of a room: the levels standing on its bed, door and floor spots. The
// match's rooms provide it; the rules never change a room.
#pragma once

#include <vector>

class BuildingData;

class BuildingRoom {
public:
    virtual ~BuildingRoom() = default;
    /// The building on the bed spot, or nullptr when nothing stands there.
    virtual const BuildingData* BedBuilding() const = 0;
    /// Whether the room's door object still exists (a room without a door has none).
    virtual bool HasDoor() const = 0;
    /// The building on the door spot, or nullptr when nothing stands there.
    virtual const BuildingData* DoorBuilding() const = 0;
    /// The buildings on the floor spots in spot order; nullptr for an empty spot.
    virtual std::vector<const BuildingData*> FloorBuildings() const = 0;
};
