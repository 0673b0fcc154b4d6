// Dressing helpers of the match screens.
#include "ui/ScreenKit.h"

#include "engine/core/Object.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"

namespace ScreenKit {

// Finds children by path and changes them. The path versions of Show and SetText go through Need,
// so a null parent or a wrong path throws. SetText and Wire on an object given directly do nothing
// when it is null or lacks the component.
engine::GameObject* Need(engine::GameObject* parent, std::string_view path) {
    engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
    if (!t)
        throw engine::MissingReference(std::string("no child ") + std::string(path) + " under " +
                                       (parent ? parent->name() : std::string("nothing")));
    return t->gameObject();
}

void Show(engine::GameObject* parent, std::string_view path, bool shown) {
    Need(parent, path)->SetActive(shown);
}

void SetText(engine::GameObject* go, std::string text) {
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) t->SetText(std::move(text));
}

void SetText(engine::GameObject* parent, std::string_view path, std::string text) {
    SetText(Need(parent, path), std::move(text));
}

void Wire(engine::GameObject* go, std::function<void()> action) {
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Clearing first makes a second Wire on the same button replace the action instead of adding
    // another.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}

} // namespace ScreenKit
