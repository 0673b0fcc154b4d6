// The hunter duel map's driver (game mode 5): the hunters there are weakened, and a moment after the
// start the player lies in bed. Nothing else drives that map: no hunters are sent and no result comes.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

class HunterController;

class HunterPK : public engine::Component {
public:
    /// How long after the start the player is put to bed.
    static constexpr float kBedDelay = 0.3f;

    engine::Ref<HunterController> Hunter; // set in the scene; the duel does not use it

    static const engine::FieldTable<HunterPK>& Fields();

    void Start() override;

private:
    engine::Routine DelayBed();
};
