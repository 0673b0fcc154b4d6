// The family base of the skill buildings (ids 6001 to 6014, classes "Ability6001" to "Ability6014"):
// what they share on top of the build-spot base. A build spot makes the behaviour by name, binds it
// (Init) and counts it in Room.SkillBuilds; its first frame then runs OnFirstFrame. Members that answer
// events add their handlers on that first frame, take them off whenever the building is turned off (a
// dismantled or spent spot) and put them back when it is turned on again, so a dismantled building
// never reacts and a rebuilt spot acts once. Timers count the frame time capped at 0.5 s; effects and
// bullets come from the match's effect pool.
#pragma once

#include "match/abilities/BuildingAbility.h"
#include "match/characters/RoleController.h" // the handles the base holds are copied with the component
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "match/BuildingGround.h"
#include "match/HunterDistance.h"
#include "match/Room.h"

#include <string>
#include <string_view>

namespace engine {
class FeedbackGroup;
}
class HunterController;

class SkillBuilding : public BuildingAbility {
public:
    /// The frame's step as the family's timers count it: the scaled frame time, at most 0.5 s.
    static float TimerStep();

    /// The first object of the pool list `name` that is inactive and not held for a launch; none when
    /// the list is missing or has no free object.
    static engine::GameObject* TakeFree(const std::string& name);
    /// Holds a pooled object for a launch that shows it later (a hit effect waiting for its bullet): no
    /// other launch takes it until Release, or until `bullet` (once given) is hidden.
    static void Hold(engine::GameObject* obj, engine::GameObject* bullet = nullptr);
    static void Release(engine::GameObject* obj);
    /// Loads the template at `templatePath` (cached), makes it under the scene object "Effect", sets it
    /// active or not and adds it to the pool under `poolName`. Fails with the loader's error.
    static engine::Task<engine::GameObject*> MakePooled(std::string templatePath, std::string poolName,
                                                        bool active);
    /// Plays `group` 0.1 s later (a routine of this building: it ends with the building).
    void DelayPlay(engine::FeedbackGroup* group);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The first frame: Init and the count in the room are done.
    virtual void OnFirstFrame() {}
    /// Adds the building's event handlers (first frame, and every later enable).
    virtual void Subscribe() {}
    /// Removes them (every disable, and destruction).
    virtual void Unsubscribe() {}

    /// A fresh target record for `hunter`, its distance measured from the spot.
    HunterDistance RecordFor(HunterController* hunter) const;
    /// The spot's world position (the building's own when it has no spot).
    engine::Vec3 SpotPosition() const;
    /// Adds "Ability<ID> <what>" to the game-event log.
    void Log(std::string_view what) const;

private:
    engine::Routine DelayPlayRoutine(engine::Ref<engine::FeedbackGroup> group);
    void Listen(bool on);
    bool firstFrameDone_ = false;
    bool listening_ = false;
};

/// The hunter's health ratio, CurrentHealth / MaxHealth (0 without a health or a maximum).
float HealthRatio(const HunterController& hunter);
