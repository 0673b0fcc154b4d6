// The hurt-event hub, kept across scenes: one multicast callback per hurt kind. Towers' hits on
// hunters are raised on hunterHurt; listeners add and remove themselves on the entry.
#pragma once

#include "match/characters/EventDef.h"
#include "engine/core/Event.h"
#include "framework/SingletonComponent.h"

#include <map>

class AbilityTower;
class HunterController;

class DistributeManager : public SingletonComponent<DistributeManager> {
public:
    using HurtEvent = engine::Event<AbilityTower*, HunterController*>;

    std::map<EventDef::HurtEvent, HurtEvent> hurtEventDic;
    HurtEvent hunterHurt;
    HurtEvent aiDoorHurt;
    HurtEvent playerDoorHurt;

    /// Adds the three entries, each holding the current value of its field. Start-up calls it once.
    void Init();
};
