// Small helpers the match screens share to dress their children: show or hide, write a text, wire a
// button, find a child by relative path. A missing child is a template fault: Need() throws
// engine::MissingReference naming the path, which the engine logs as it drops the callback.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>
#include <string_view>

namespace ScreenKit {

/// The child of `parent` at the relative path; throws engine::MissingReference when there is none.
engine::GameObject* Need(engine::GameObject* parent, std::string_view path);
/// SetActive on the child at `path` of `parent` (Need).
void Show(engine::GameObject* parent, std::string_view path, bool shown);
/// The text of the Text on `go` (nothing when it has none).
void SetText(engine::GameObject* go, std::string text);
void SetText(engine::GameObject* parent, std::string_view path, std::string text);
/// Clears the Button's listeners on `go` and binds `action` (nothing when it has no Button).
void Wire(engine::GameObject* go, std::function<void()> action);

/// Wires the Button at `path` under the window's object to the window's `handler`, which runs only while
/// the window lives (nothing when the child or its Button is missing).
template <class W> void WireTo(W* window, std::string_view path, void (W::*handler)()) {
    engine::Ref<W> self(window);
    engine::Transform* t = window->gameObject()->transform()->Find(path);
    Wire(t ? t->gameObject() : nullptr, [self, handler] {
        if (W* w = self.get()) (w->*handler)();
    });
}

} // namespace ScreenKit
