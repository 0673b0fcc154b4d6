// Registers the game's two app-lifecycle events at start-up: the online-count simulator of the mode
// screen, then the network indicator, so the simulator hears every notification first.
#pragma once

#include "framework/IGameRunEvent.h"
#include "framework/NetworkInfoEvent.h"
#include "framework/Singleton.h"

#include <functional>
#include <memory>

class GameRunSvc : public Singleton<GameRunSvc> {
public:
    /// The online-count simulator (made by the menus, which sit above this layer) and its id; none and 0
    /// while the menus have not said how to make it.
    std::shared_ptr<IGameRunEvent> calcModeNum;
    int calcModeNumId = 0;
    std::shared_ptr<NetworkInfoEvent> network;
    int networkId = 0;

    /// How the online-count simulator is made; the menus set it when they load.
    static void SetCalcModeNumMaker(std::function<std::shared_ptr<IGameRunEvent>()> make);

    /// Once per launch, after the registry has woken: makes and registers the simulator (an error line
    /// when the menus have not said how to make it), then the network indicator (each one's GameAwake
    /// runs inside its registration). Throws
    /// engine::MissingReference when no registry lives.
    void Init();
    /// Removes both events by their ids.
    void UnInit();
};
