// The driver of the WindowsDemo scene (assets/scenes/WindowsDemo.json): it shows a tip, keeps damage
// numbers coming over the hunter and floating incomes over the bed, turns the paged view to its second
// page and lets one sliced bar fill and empty, so a screenshot shows the window layer's widgets at work.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui/DemageTextMono.h"
#include "ui/ExtendImage.h"
#include "ui/GUIManager.h"
#include "ui/ScrollRectBase.h"

#include <cmath>
#include <string>

namespace {

class WindowsDemo : public engine::Component {
public:
    engine::Ref<DemageTextMono> hunter;
    engine::Ref<engine::GameObject> bed;
    engine::Ref<ScrollRectBase> pages;
    engine::Ref<ExtendUI::ExtendImage> pulseBar;
    float pageWidth = 900;
    int pageCount = 4;

    static const engine::FieldTable<WindowsDemo>& Fields() {
        static const auto t = engine::FieldTable<WindowsDemo>()
                                  .Add("hunter", &WindowsDemo::hunter)
                                  .Add("bed", &WindowsDemo::bed)
                                  .Add("pages", &WindowsDemo::pages)
                                  .Add("pulseBar", &WindowsDemo::pulseBar)
                                  .Add("pageWidth", &WindowsDemo::pageWidth)
                                  .Add("pageCount", &WindowsDemo::pageCount);
        return t;
    }

    void Start() override {
        GUIManager::Instance()->ShowTip("Tip: build a tower before the hunters come");
        if (ScrollRectBase* p = pages.get()) {
            p->SetPageGrid(pageWidth, pageCount, false, false);
            p->SetPage(1, true);
        }
    }

    void Update() override {
        const float dt = engine::Time::deltaTime();
        elapsed_ += dt;
        if ((hitTimer_ -= dt) <= 0) {
            hitTimer_ = 0.3f;
            if (DemageTextMono* h = hunter.get()) h->Emit(float(engine::Random::Range(12, 140)));
        }
        if ((incomeTimer_ -= dt) <= 0) {
            incomeTimer_ = 0.45f;
            gold_ = !gold_;
            if (engine::GameObject* b = bed.get())
                GUIManager::Instance()->ShowFloatingText(b->transform(), gold_ ? "+120" : "+45", gold_);
        }
        if (ExtendUI::ExtendImage* bar = pulseBar.get())
            bar->SetFillAmount(0.5f + 0.45f * std::sin(elapsed_ * 1.3f));
    }

private:
    float elapsed_ = 0, hitTimer_ = 0, incomeTimer_ = 0;
    bool gold_ = false;
};

KM_REGISTER_COMPONENT(WindowsDemo);
KM_REGISTER_FIELDS(WindowsDemo);

} // namespace
