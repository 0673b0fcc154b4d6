// Fades and locks a UI subtree: alpha multiplies every graphic below, interactable false makes the
// selectables below ignore the player, blocksRaycasts false lets pointer events through the subtree.
// A group with ignoreParentGroups stops the groups above it from applying.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static const FieldTable<CanvasGroup>& Fields();

    /// Product of the alphas of the groups over `g` (itself included).
    static float GroupAlpha(const GameObject* g);
    static bool AllowsInteraction(const GameObject* g);
    static bool BlocksRaycasts(const GameObject* g);
};

} // namespace engine
