// The page manager: layer roots in number order, and the hooks a page's window gets as it is loaded,
// shown again, brought to the front, closed and destroyed.
#include "ui/UIManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {
class CountingWindow : public BaseWindow {
public:
    int shows = 0, closes = 0, inits = 0;
    void OnShow() override { ++shows; }
    void OnClose() override { ++closes; }
    void InitProperty() override { ++inits; }
};
KM_REGISTER_COMPONENT_BASE(CountingWindow, BaseWindow);

/// A page whose load takes one frame and makes a window under the given parent.
std::shared_ptr<PageBean> SlowPage(int& loads) {
    return std::make_shared<PageBean>("Shop", [&loads](Transform* parent) -> Task<GameObject*> {
        ++loads;
        co_await NextFrame();
        GameObject* g = GameObject::Create<RectTransform>("ShopWindow", parent);
        g->AddComponent<CountingWindow>();
        co_return g;
    });
}
} // namespace

TEST(UIManager, LayerRootsKeepTheirNumberOrder) {
    UIManager* m = UIManager::instance();
    Transform* top = m->GetTargetWindowRoot(UIWindowType::Top);
    Transform* normal = m->GetTargetWindowRoot(UIWindowType::Normal);
    Transform* debug = m->GetTargetWindowRoot(UIWindowType::Debug);
    EXPECT_EQ(top->gameObject()->name(), "800");
    EXPECT_LT(normal->GetSiblingIndex(), top->GetSiblingIndex());
    EXPECT_LT(top->GetSiblingIndex(), debug->GetSiblingIndex());
    EXPECT_EQ(m->GetTargetWindowRoot(UIWindowType::Top), top) << "made once";
    EXPECT_EQ(m->GetTargetWindowRoot(static_cast<UIWindowType>(7)), nullptr);
}

TEST(UIManager, PageHooksAcrossOpenCloseAndDestroy) {
    UIManager* m = UIManager::instance();
    int loads = 0;
    m->RegistPage("Shop", SlowPage(loads));
    int opened = 0;
    auto count = [&](GameObject*) { ++opened; };
    Task<void> first = m->OpenPage("Shop", count);
    Task<void> whileLoading = m->OpenPage("Shop", count);
    EXPECT_TRUE(whileLoading.IsCompleted());
    Loop::StepFrames(2);
    ASSERT_TRUE(m->isOpen("Shop"));
    auto* w = static_cast<CountingWindow*>(m->pages.at("Shop")->window.get());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(w->inits, 1);
    EXPECT_EQ(w->shows, 1);

    m->OpenPage("Shop", count); // open: to the front, no second OnShow
    EXPECT_EQ(w->shows, 1);
    m->ClosePage("Shop", false);
    m->ClosePage("Shop", false); // closed already: untouched
    EXPECT_EQ(w->closes, 1);
    EXPECT_TRUE(m->isLoad("Shop") && !m->isOpen("Shop"));
    m->OpenPage("Shop", count); // loaded: OnShow again, no new load
    EXPECT_EQ(w->shows, 2);
    EXPECT_EQ(w->inits, 1);
    EXPECT_EQ(opened, 3);

    m->ClosePage("Shop", true);
    EXPECT_FALSE(m->isLoad("Shop"));
    m->OpenPage("Shop", count);
    Loop::StepFrames(2);
    EXPECT_EQ(loads, 2) << "a destroyed page loads again";
    EXPECT_THROW(m->ClosePage("Nope", false), std::out_of_range);
}
