// The scroll navigator: an item at either end of the content moves the view to that end, an item in
// the middle of the viewport leaves the view where it is, and no item does nothing.
#include "shop/ScrollViewNevigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
engine::Json Rect(const std::string& name, engine::Json fields, engine::Json children = engine::Json::array(),
                  engine::Json more = engine::Json::array()) {
    // One child written `{node}` is that node under clang and a one-element list under g++: take both.
    if (children.is_object()) children = engine::Json::array({children});
    engine::Json comps = engine::Json::array({{{"type", "RectTransform"}, {"fields", fields}}});
    for (auto& c : more)
        comps.push_back(c);
    return {{"name", name}, {"components", comps}, {"children", children}};
}

/// A 400-wide horizontal view over 1200-wide content, with items at its left end, middle and right end.
ScrollViewNevigation* BuildView() {
    auto item = [](const char* name, float x) {
        return Rect(name, {{"anchorMin", {0, 0.5}},
                           {"anchorMax", {0, 0.5}},
                           {"pivot", {0.5, 0.5}},
                           {"anchoredPosition", {x, 0}},
                           {"sizeDelta", {100, 100}}});
    };
    engine::Json content = Rect("Content",
                                {{"anchorMin", {0, 0}},
                                 {"anchorMax", {0, 1}},
                                 {"pivot", {0, 0.5}},
                                 {"anchoredPosition", {0, 0}},
                                 {"sizeDelta", {1200, 0}}},
                                {item("Left", 50), item("Middle", 600), item("Right", 1150)});
    engine::Json viewport =
        Rect("Viewport", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}, {content});
    engine::Json view =
        Rect("Scroll", {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"sizeDelta", {400, 200}}},
             {viewport},
             {{{"type", "ScrollRect"},
               {"fields",
                {{"content", "Viewport/Content"},
                 {"viewport", "Viewport"},
                 {"horizontal", true},
                 {"vertical", false},
                 {"movementType", "Clamped"}}}},
              {{"type", "ScrollViewNevigation"}}});
    engine::GameObject* o = engine::Prefab::FromJson(view.dump()).Instantiate(nullptr);
    engine::Loop::StepFrames(1); // the navigator finds its parts when it starts
    return o->GetComponent<ScrollViewNevigation>();
}

engine::RectTransform* ItemOf(ScrollViewNevigation* nav, const char* name) {
    return dynamic_cast<engine::RectTransform*>(nav->content->transform()->Find(name));
}
} // namespace

TEST(ScrollViewNevigation, ItemsAtTheEndsMoveTheViewThereAndNoItemDoesNothing) {
    ScrollViewNevigation* nav = BuildView();
    ASSERT_TRUE(nav->content && nav->viewport && nav->scrollRect);
    nav->Nevigate(ItemOf(nav, "Right"), false);
    EXPECT_FLOAT_EQ(nav->scrollRect->normalizedPosition().x, 1);
    nav->Nevigate(nullptr, false);
    EXPECT_FLOAT_EQ(nav->scrollRect->normalizedPosition().x, 1);
    nav->Nevigate(ItemOf(nav, "Left"), true);
    engine::Loop::StepSeconds(1);
    EXPECT_FLOAT_EQ(nav->scrollRect->normalizedPosition().x, 0);
}

TEST(ScrollViewNevigation, AnItemAlreadyInTheMiddleLeavesTheViewWhereItIs) {
    ScrollViewNevigation* nav = BuildView();
    nav->scrollRect->SetNormalizedPosition({0.5f, 0});
    const float before = nav->scrollRect->normalizedPosition().x;
    nav->Nevigate(ItemOf(nav, "Middle"), false);
    EXPECT_NEAR(nav->scrollRect->normalizedPosition().x, before, 1e-4);
}
