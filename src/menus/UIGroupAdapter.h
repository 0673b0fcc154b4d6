// The menu header: the coin and voucher counters kept current, the version label, and on tall screens
// (16:9 upright or taller) the page area fitted between the header and the bottom bar.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

class UIGroupAdapter : public BaseWindow {
public:
    engine::Ref<engine::Text> coinNum, cashNum, version;
    engine::Ref<engine::RectTransform> topBg, topUiBg, mainUI;
    engine::Ref<engine::RectTransform> canvaseRect; // the scene object "Canvas", found on waking
    float defaultScale = 1.7777778f;
    float viewHeight = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Both counters from DataManager, whatever the message carried.
    void ResetValue();
    /// The layout for the canvas's shape now.
    void ResetView();

    static const engine::FieldTable<UIGroupAdapter>& Fields();
};
