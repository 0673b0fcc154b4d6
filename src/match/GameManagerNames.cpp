// The walking farmers' name labels, kept apart.
#include "match/GameManager.h"

#include "engine/view/TextMesh.h"
#include "match/NameLabels.h"
#include "match/characters/AIController.h"
#include "match/characters/PlayerController.h"

namespace {
constexpr float kLabelGap = 0.02f; // world units between stacked names
} // namespace

void GameManager::SpreadNameLabels() {
    std::vector<engine::TextMesh*> labels;
    const auto take = [&labels](RoleController* role) {
        if (!role || !role->NameText) return;
        engine::TextMesh* t = role->NameText.get();
        if (t->gameObject()->activeInHierarchy() && !t->text.empty()) labels.push_back(t);
    };
    take(PlayerController.get());
    for (const auto& ai : AIs)
        take(ai.get());
    if (labels.size() < 2) return;
    std::vector<engine::Rect> boxes;
    for (engine::TextMesh* t : labels) {
        engine::Transform* at = t->transform();
        // Each label is laid out from its own place over its farmer, wherever the last frame put it.
        const auto [it, fresh] = nameLabelHeights_.try_emplace(t, at->localPosition().y);
        engine::Vec3 local = at->localPosition();
        local.y = it->second;
        at->SetLocalPosition(local);
        boxes.push_back(t->bounds());
    }
    const std::vector<float> raise = NameLabels::Raise(boxes, kLabelGap);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (raise[i] == 0) continue;
        engine::Transform* at = labels[i]->transform();
        engine::Vec3 p = at->position();
        p.y += raise[i];
        at->SetPosition(p);
    }
}
