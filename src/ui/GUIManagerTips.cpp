// The hub's tips and floating texts: pooled objects made from their templates and reused once free.
#include "engine/core/Log.h"
#include "framework/GameAssetKeys.h"
#include "ui/FloatingText.h"
#include "ui/GUIManager.h"
#include "ui/TipUI.h"

namespace {
/// The template in `slot`, else the window template `name` (kept in the slot).
const engine::Prefab& TemplateOr(engine::Prefab& slot, std::string_view name) {
    if (!slot.valid()) slot = engine::Assets::Load<engine::Prefab>(GameAssetKeys::UI(name));
    return slot;
}

bool TipIsFree(const engine::GameObject* tip) {
    engine::Transform* image = tip->transform()->Find("Image");
    if (!image)
        throw engine::MissingReference(engine::Str("tip \"", tip->name(), "\" has no child \"Image\""));
    return !image->gameObject()->activeSelf();
}
} // namespace

void GUIManager::ShowTip(const std::string& msg) {
    // 1. The first free tip.
    engine::GameObject* tip = nullptr;
    for (const auto& made : tipUIs)
        if (engine::GameObject* g = made.get(); g && TipIsFree(g)) {
            tip = g;
            break;
        }
    // 2. Else a new one under the canvas.
    if (!tip) {
        std::string error;
        tip = TemplateOr(TipUIPrefab, "TipUI").Instantiate(CanvasTransform(), error);
        if (!tip) throw engine::MissingReference("GUIManager: the tip cannot be built: " + error);
        tip->transform()->SetLocalPosition({0, 0, 0});
        tip->transform()->SetLocalScale({1, 1, 1});
        tipUIs.push_back(tip);
    }
    // 3. On top of the canvas's other children.
    tip->transform()->SetAsLastSibling();
    if (auto* ui = tip->GetComponent<TipUI>()) ui->Show(msg);
}

void GUIManager::ShowFloatingText(engine::Transform* transform, const std::string& msg, bool isGold) {
    if (!transform) throw engine::MissingReference("GUIManager: a floating text without a place");
    // 1. The first idle text, skipping any destroyed since.
    engine::GameObject* text = nullptr;
    while (!text && !floatingTexts.empty()) {
        text = floatingTexts.front().get();
        floatingTexts.erase(floatingTexts.begin());
    }
    // 2. Else a new one under "Effect".
    if (!text) {
        engine::GameObject* effect = engine::GameObject::Find("Effect");
        if (!effect) throw engine::MissingReference("GUIManager: the scene has no \"Effect\"");
        std::string error;
        text = TemplateOr(FloatingTextPrefab, "FloatingText").Instantiate(effect->transform(), error);
        if (!text) throw engine::MissingReference("GUIManager: the floating text cannot be built: " + error);
    }
    // 3. At the source's world position, 4. back in the idle list once its animation ends.
    text->transform()->SetPosition(transform->position());
    auto* floating = text->GetComponent<FloatingText>();
    if (!floating) throw engine::MissingReference("GUIManager: the floating text has no FloatingText");
    engine::Ref<GUIManager> self(this);
    engine::Ref<engine::GameObject> done(text);
    floating->Show(msg, isGold, [self, done] {
        if (self && done) self->floatingTexts.push_back(done);
    });
}
