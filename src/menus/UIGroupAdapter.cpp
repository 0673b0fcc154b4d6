// The menu header.
#include "menus/UIGroupAdapter.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"

// Keeps the header in step with two sources: currency messages make it read both counters again
// from DataManager, and a per-frame height check makes it lay the page out again. Awake must find
// the canvas before Start does the first layout; without a canvas the layout code does nothing
// while the counters still work.
KM_REGISTER_COMPONENT_BASE(UIGroupAdapter, BaseWindow);
KM_REGISTER_FIELDS(UIGroupAdapter);

#ifndef KM_VERSION
#define KM_VERSION "0.1"
#endif

void UIGroupAdapter::Awake() {
    BaseWindow::Awake();
    engine::Ref<UIGroupAdapter> self(this);
    for (const char* message : {"CoinChange", "VideoCashChange"})
        engine::Messenger::AddListener(
            message,
            [self] {
                if (self) self->ResetValue();
            },
            gameObject());
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        canvaseRect =
            engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(canvas->transform()));
}

void UIGroupAdapter::Start() {
    // The label joins the build's version and a number from DataManager: "0.1" and 3 give "0.1.3".
    if (engine::Text* v = version.get())
        v->SetText(std::string(KM_VERSION) + "." +
                   std::to_string(DataManager::Instance().MoreInterstitialAd()));
    ResetView();
    ResetValue();
}

void UIGroupAdapter::Update() {
    // ResetView stores the height it used, so this runs the layout once per height change and not
    // on every frame.
    if (engine::RectTransform* canvas = canvaseRect.get(); canvas && canvas->rect().height != viewHeight)
        ResetView();
}

void UIGroupAdapter::ResetValue() {
    const DataManager& dm = DataManager::Instance();
    if (engine::Text* t = coinNum.get()) t->SetText(std::to_string(dm.Coin()));
    if (engine::Text* t = cashNum.get()) t->SetText(std::to_string(dm.VideoCash()));
}

void UIGroupAdapter::ResetView() {
    engine::RectTransform* canvas = canvaseRect.get();
    if (!canvas) return;
    const engine::Rect r = canvas->rect();
    viewHeight = r.height;
    for (engine::RectTransform* bg : {topBg.get(), topUiBg.get()})
        if (bg) bg->SetLocalPosition({0, 0, 0});
    // The width test keeps the division valid before the canvas has a size. A 1080 x 2340 canvas
    // gives 2.17 and is fitted; 1536 x 2048 gives 1.33 and leaves the page's offsets untouched.
    if (r.width > 0 && r.height / r.width >= defaultScale)
        if (engine::RectTransform* page = mainUI.get()) {
            // Offsets count from the anchors, so the top one is negative to pull the edge down.
            page->SetOffsetMin({0, 237});
            page->SetOffsetMax({0, -200});
        }
}

const engine::FieldTable<UIGroupAdapter>& UIGroupAdapter::Fields() {
    using U = UIGroupAdapter;
    static const auto table = engine::FieldTable<U>()
                                  .Add("coinNum", &U::coinNum)
                                  .Add("cashNum", &U::cashNum)
                                  .Add("version", &U::version)
                                  .Add("topBg", &U::topBg)
                                  .Add("topUiBg", &U::topUiBg)
                                  .Add("mainUI", &U::mainUI)
                                  .Add("defaultScale", &U::defaultScale);
    return table;
}
