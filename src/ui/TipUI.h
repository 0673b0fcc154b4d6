// TipUI: the toast of the tip template ("TipUI"). The template's animation shows its "Image" child while
// the tip plays and hides it at the end; the hub counts a tip as free while "Image" is inactive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/motion/Animation.h"
#include "engine/view/ui/Text.h"

#include <string>

class TipUI : public engine::Component {
public:
    engine::Ref<engine::Text> Msg;
    engine::Ref<engine::Animation> anim;

    static const engine::FieldTable<TipUI>& Fields();

    /// Sets the text and plays the animation from its start.
    void Show(const std::string& msg);
};
