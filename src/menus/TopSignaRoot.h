// The network indicator of the menu's top bar: Wi-Fi or signal bars and the ping text, tinted by the
// quality, drawn from the simulated readings of the network-information service.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

#include <memory>

class NetworkInfoEvent;

class TopSignaRoot : public BaseWindow {
public:
    engine::Ref<engine::GameObject> signa; // child i shows i + 1 signal bars
    engine::Ref<engine::GameObject> wifi;  // child i shows i + 1 Wi-Fi bars
    engine::Ref<engine::Text> timeStr;
    std::shared_ptr<NetworkInfoEvent> networkInfo;
    /// The last reachable state shown: 0 none yet, 1 carrier data, 2 local network.
    int laststate = 0;

    void Awake() override;
    void CalcNetwork();

    static const engine::FieldTable<TopSignaRoot>& Fields();
};
