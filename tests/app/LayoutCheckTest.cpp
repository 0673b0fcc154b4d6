// The layout check of scripted sessions: it names a button that leaves the window and two shown buttons
// that overlap, and passes over what the player cannot see (a page covering the menu) and a button's
// own children.
#include "app/LayoutCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using app::LayoutFaults;

namespace {
/// A rect at `pos` (from the canvas's centre) of `size`, with an image that takes taps.
GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, bool button) {
    GameObject* g = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    g->AddComponent<Image>();
    if (button) g->AddComponent<Button>();
    return g;
}

Canvas* MakeCanvas() {
    GameObject* g = GameObject::Create<RectTransform>("Canvas");
    auto* c = g->AddComponent<Canvas>();
    g->AddComponent<GraphicRaycaster>();
    return c;
}

bool Names(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}
} // namespace

TEST(LayoutCheck, NamesAButtonOffTheWindowAndTwoThatOverlap) {
    Screen::SetSize(540, 960);
    Canvas* c = MakeCanvas();
    Box("Play", c->transform(), {0, 0}, {200, 80}, true);
    Box("Shop", c->transform(), {150, 20}, {200, 80}, true); // over Play's right end
    Box("Far", c->transform(), {260, 300}, {120, 80}, true); // half past the right edge
    GameObject* card = Box("Card", c->transform(), {0, -300}, {300, 200}, true);
    Box("Badge", card->transform(), {100, 50}, {60, 60}, true); // on its own card: no fault
    Loop::StepFrames(1);
    const auto faults = LayoutFaults();
    EXPECT_EQ(faults.size(), 2u);
    EXPECT_TRUE(Names(faults, "Canvas/Play")) << faults.front();
    EXPECT_TRUE(Names(faults, "overlaps Canvas/Shop"));
    EXPECT_TRUE(Names(faults, "Canvas/Far (") && Names(faults, "lies outside the window"));
}

TEST(LayoutCheck, AButtonUnderAPageIsNotShownButOneAboveItIs) {
    Screen::SetSize(540, 960);
    Canvas* c = MakeCanvas();
    Box("Play", c->transform(), {0, 0}, {200, 80}, true);
    GameObject* page = Box("Page", c->transform(), {0, 0}, {540, 960}, false);
    Box("Close", page->transform(), {0, 0}, {100, 100}, true);
    Loop::StepFrames(1);
    EXPECT_TRUE(LayoutFaults().empty()) << LayoutFaults().front();
    page->SetActive(false);
    Box("Over", c->transform(), {60, 0}, {100, 100}, true);
    Loop::StepFrames(1);
    EXPECT_TRUE(Names(LayoutFaults(), "Canvas/Play (")) << "the page's close button is gone, Play shows";
}
