// FloatingText: the "+N" label of the floating-text template ("FloatingText"), a world-space text with a
// gold or a power icon. Its animation calls OnPlayOver at its end and leaves it invisible.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/motion/Animation.h"
#include "engine/view/TextMesh.h"

#include <functional>
#include <string>

class FloatingText : public engine::Component {
public:
    engine::Ref<engine::TextMesh> Msg;
    engine::Ref<engine::GameObject> GoldIcon;
    engine::Ref<engine::GameObject> PowerIcon;
    engine::Ref<engine::Animation> anim;
    /// Set per showing; run by OnPlayOver.
    std::function<void()> onPlayOver;

    static const engine::FieldTable<FloatingText>& Fields();

    /// Shows the gold icon when isGold, else the power icon; sets the text and the end action; plays.
    void Show(const std::string& msg, bool isGold, std::function<void()> callback);
    /// Runs onPlayOver (the animation's end event).
    void OnPlayOver();
};
