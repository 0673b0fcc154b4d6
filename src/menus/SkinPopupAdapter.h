// Fits a skin page template made for a 2340-high phone to a shorter one: the stage, skill list, use
// button and arrows move down and the skill card gets shorter by the difference (at most 300). The
// height is the phone's of the window's shape, and a resize undoes the last correction before the
// new one, so the shift never piles up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/ui/RectTransform.h"

class SkinPopupAdapter : public engine::Component {
public:
    static constexpr float kMaxShift = 300;

    engine::Ref<engine::RectTransform> roleStage, skillCard, skillList, useBtn, arrows;
    float viewHeight = 0;
    float defaultHeight = 2340;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Applies the correction for the current height, undoing the one applied before.
    void ResetView();

    /// The correction for a screen `height` high: the smaller of the shortfall and 300; 0 or less
    /// moves nothing.
    static float Shift(float defaultHeight, float height);

    static const engine::FieldTable<SkinPopupAdapter>& Fields();

private:
    void Apply(float shift);
    float applied_ = 0;
    unsigned version_ = 0;
    bool started_ = false;
};
