// Around the chapters of the multi-level mode: the chapter strip (a band scrolling sideways without end,
// a hunter running and a farmer walking on it) and the chapter unlock popup (the picture of a newly
// reached chapter, which becomes the chapter the chapter map opens on).
#pragma once

#include "data/tables/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"

#include <functional>
#include <memory>

class ChapterViewMono : public engine::Component {
public:
    /// The width of the view the band scrolls in.
    static constexpr float kViewWidth = 1080;
    static constexpr int kHunterSkin = 20002, kFarmerSkin = 10001;

    engine::Ref<engine::ScrollRect> ScrollBar; // its horizontal position is the band's value, 0 to 1
    engine::Ref<engine::RectTransform> Center; // one copy of the band's picture
    float speed = 0.0005f;                     // value change per fixed step
    engine::Ref<engine::SkeletonGraphic> hunterView, farmerView;
    RowList<Skin> farmerList, zombieList;

    /// One fixed step of the band: `value` moved by -speed, then kept within the middle third of a band
    /// three widths `w` wide seen through a kViewWidth view, so the motion never ends.
    static float Step(float value, float speed, float w);

    void Start() override;
    void FixedUpdate() override;
    /// Puts a skin's figure on a view: hunters run at 0.4, farmers walk at 0.25.
    engine::Task<void> ShowSkeletonAni(engine::Ref<engine::SkeletonGraphic> view, std::shared_ptr<const Skin> skin);

    static const engine::FieldTable<ChapterViewMono>& Fields();

private:
    bool filled_ = false;
};

class ChapterUnlockPopup : public engine::Component {
public:
    std::function<void()> CloseCall;

    /// On creation: shows the picture of ChapterNewSet, makes it the chapter the map opens on, clears
    /// ChapterNewSet and saves. Nothing happens without a picture for it.
    void Awake() override;
    void Show() { gameObject()->SetActive(true); }
    void Hide();

    static const engine::FieldTable<ChapterUnlockPopup>& Fields();
};
