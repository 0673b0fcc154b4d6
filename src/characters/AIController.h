// An AI rival: a farmer of the computer's that takes a room, lies in its bed and builds. This is its
// body as the match uses it (room, bed target, purse, state); its walking and building plans sit on
// top of it.
#pragma once

#include "characters/RoleController.h"

#include <functional>
#include <vector>

class AIController : public RoleController {
public:
    engine::Ref<::Room> TargetRoom;
    engine::Ref<engine::GameObject> Target; // the bed object it walks to
    int Gold = 0;
    int Power = 0;
    /// Actions queued by the build list, run first in first out during the rival's build updates.
    std::vector<std::function<void()>> toDoList;

    static const engine::FieldTable<AIController>& Fields();

    /// The room tells it of an entry (Room) or an exit (Out).
    virtual void ChangeAICondition(GameManager::PlayerConditions condition);
    /// Sends "AIHurt" with the rival.
    void OnDoorHurt() override;
};
