// The hurt-event hub.
#include "match/characters/DistributeManager.h"

#include "engine/core/ComponentRegistry.h"

// Init files each callback field under its hurt kind, and Health::Hurt then raises the hunterHurt
// entry through the map.
KM_REGISTER_COMPONENT(DistributeManager);

void DistributeManager::Init() {
    hurtEventDic[EventDef::HurtEvent::hunterHurt] = hunterHurt;
    hurtEventDic[EventDef::HurtEvent::aiDoorHurt] = aiDoorHurt;
    hurtEventDic[EventDef::HurtEvent::playerDoorHurt] = playerDoorHurt;
}
