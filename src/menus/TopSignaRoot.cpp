// The network indicator.
#include "menus/TopSignaRoot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/net/Reachability.h"
#include "engine/view/ui/Image.h"
#include "framework/GameRunSvc.h"
#include "framework/NetworkInfoEvent.h"

#include <algorithm>

// Redraws the indicator from scratch whenever "TopSignaRootRefreshUI" arrives: both icon groups go
// dark, reachability picks one, and the service's reading picks the child of it to light. The last
// connected state survives between redraws, so an offline device still shows the group it had
// before.
KM_REGISTER_COMPONENT_BASE(TopSignaRoot, BaseWindow);
KM_REGISTER_FIELDS(TopSignaRoot);

void TopSignaRoot::Awake() {
    BaseWindow::Awake();
    engine::Ref<TopSignaRoot> self(this);
    engine::Messenger::AddListener(
        "TopSignaRootRefreshUI",
        [self] {
            if (self) self->CalcNetwork();
        },
        gameObject());
    // The listener is already in place, so a refresh message sent during this first ping
    // calculation is not missed.
    networkInfo = GameRunSvc::Instance().network;
    if (networkInfo) networkInfo->ImmediatelyCalcPing();
}

void TopSignaRoot::CalcNetwork() {
    engine::GameObject* groups[] = {signa.get(), wifi.get()};
    for (engine::GameObject* g : groups) {
        if (!g) continue;
        g->SetActive(false);
        for (int i = 0; i < g->transform()->childCount(); ++i)
            g->transform()->GetChild(i)->gameObject()->SetActive(false);
    }
    if (!networkInfo) return;
    engine::GameObject* group = nullptr;
    int index = 0;
    switch (engine::CurrentReachability()) {
    case engine::Reachability::LocalNetwork:
        group = wifi.get();
        // Readings count from 1, children from 0. The clamp below turns a reading of 0 (index -1)
        // into child 0, and a reading of 5 with four children (index 4) into child 3.
        index = networkInfo->curWifi - 1;
        laststate = 2;
        break;
    case engine::Reachability::MobileData:
        group = signa.get();
        index = networkInfo->curSigna - 1;
        laststate = 1;
        break;
    case engine::Reachability::None:
        // The index stays 0, so the lowest picture shows. laststate is left alone, which keeps
        // repeated offline redraws on the same group; while it is still 0, signa is used.
        group = laststate == 2 ? wifi.get() : signa.get();
        break;
    }
    if (!group || group->transform()->childCount() == 0) return;
    group->SetActive(true);
    engine::GameObject* bars = group->transform()
                                   ->GetChild(std::clamp(index, 0, group->transform()->childCount() - 1))
                                   ->gameObject();
    bars->SetActive(true);
    const engine::Color32 c = networkInfo->colorNum;
    const engine::Color tint{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    if (auto* image = bars->GetComponent<engine::Image>()) image->SetColor(tint);
    if (engine::Text* t = timeStr.get()) {
        t->SetText(networkInfo->pingStr);
        t->SetColor(tint);
    }
}

const engine::FieldTable<TopSignaRoot>& TopSignaRoot::Fields() {
    using T = TopSignaRoot;
    static const auto table =
        engine::FieldTable<T>().Add("signa", &T::signa).Add("wifi", &T::wifi).Add("timeStr", &T::timeStr);
    return table;
}
