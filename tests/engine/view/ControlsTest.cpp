// Toggles, toggle groups and sliders driven by taps and drags.
#include "UiFixture.h"

#include "engine/view/ui/Slider.h"
#include "engine/view/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace viewtest;

TEST(Toggle, TapsFlipItAndGroupsKeepOneOn) {
    Canvas* c = MakeCanvas();
    auto* group = c->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<bool> changes;
    for (int i = 0; i < 3; ++i) {
        // The canvas centre is at screen (270, 480) and a unit is one pixel, so the tabs' centres
        // lie at x 120, 270 and 420.
        Image* img =
            MakeImage("Tab" + std::to_string(i), c->transform(), {-150.f + 150.f * float(i), 0}, {100, 100});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        Image* check = MakeImage("Check", img->transform(), {0, 0}, {20, 20});
        t->SetGraphic(check);
        // The starting state is set before the toggle joins the group, with the first tab as the
        // only one on.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        tabs.push_back(t);
    }
    // Added after the setup, so the list holds only what the taps cause.
    tabs[1]->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    Loop::StepFrames(1);
    Tap({270, 480}); // the middle tab
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    // The check mark of a toggle that is off is hidden through its tint's alpha.
    EXPECT_EQ(tabs[0]->graphic()->tint().a, 0);
    Tap({270, 480}); // a group without switch-off keeps its last toggle on
    EXPECT_TRUE(tabs[1]->isOn());
    Tap({420, 480});
    EXPECT_FALSE(tabs[1]->isOn());
    // Three taps give two changes: on with the first, nothing with the second, and off with the
    // third, when the group switches to the last tab.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(Slider, DragSetsTheValueAndTheFillFollows) {
    Canvas* c = MakeCanvas();
    RectTransform* area = MakeRect("Slider", c->transform(), {0, 0}, {200, 40}); // x 170..370 on screen
    area->gameObject()->AddComponent<Image>();
    auto* s = area->gameObject()->AddComponent<Slider>();
    RectTransform* fillArea = MakeRect("Fill Area", area, {0, 0}, {0, 0});
    fillArea->StretchToFill();
    // With no size of its own, the fill gets its width from its anchors alone: 0.8 of the 200 px
    // area is the 160 checked below.
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
    s->SetFillRect(fill);
    s->SetMinValue(0);
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    std::vector<float> seen;
    // Attached once the range is set, so the first value seen comes from the press: 20 of 200 px
    // on a range of 10 is 1.
    s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    Loop::StepFrames(1);
    DragMouse({190, 480}, {320, 480}, 4);
    EXPECT_FLOAT_EQ(s->value(), 8); // 150 of 200 px is 7.5, rounded to 8
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(fill->rect().width, 160);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.front(), 1); // the press at 20 px already sets 1
    // A value set from code is held to the range as well: 42 ends at the maximum of 10.
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 10);
}
