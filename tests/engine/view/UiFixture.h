// Small builders shared by the view tests: an overlay canvas on the default 540 x 960 screen and
// UI objects placed by anchors, plus a helper that taps or drags through the real input queue.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/Input.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"

#include <string>

namespace viewtest {

inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* g = engine::GameObject::Create<engine::RectTransform>(name);
    auto* c = g->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    g->AddComponent<engine::GraphicRaycaster>();
    c->UpdateRootRect();
    return c;
}

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                       engine::Vec2 size) {
    auto* g = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(g->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

/// A rect with an Image, so it takes ray casts.
inline engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                engine::Vec2 size) {
    return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
}

/// Screen point of a rect's centre on an overlay canvas.
inline engine::Vec2 ScreenCentre(engine::RectTransform* rt) {
    return rt->TransformPoint(engine::Vec3(rt->rect().center())).xy();
}

inline void Tap(engine::Vec2 at) {
    engine::Input::QueueTap(at);
    engine::Loop::StepFrames(3);
}

/// Press at `from`, move in `steps` frames to `to`, release there.
inline void DragMouse(engine::Vec2 from, engine::Vec2 to, int steps = 5) {
    engine::Input::QueueMouseButton(0, true, from);
    engine::Loop::StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        engine::Input::QueueMouseMove(from + (to - from) * (float(i) / float(steps)));
        engine::Loop::StepFrames(1);
    }
    engine::Input::QueueMouseButton(0, false, to);
    engine::Loop::StepFrames(1);
}

} // namespace viewtest
