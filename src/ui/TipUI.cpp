// The tip's text and animation.
#include "ui/TipUI.h"

#include "engine/core/ComponentRegistry.h"

// Puts the message into the tip's text and then starts its animation; Show skips whichever of the
// two references is unset.
KM_REGISTER_COMPONENT(TipUI);
KM_REGISTER_FIELDS(TipUI);

const engine::FieldTable<TipUI>& TipUI::Fields() {
    static const auto t = engine::FieldTable<TipUI>().Add("Msg", &TipUI::Msg).Add("anim", &TipUI::anim);
    return t;
}

void TipUI::Show(const std::string& msg) {
    if (engine::Text* text = Msg.get()) text->SetText(msg);
    if (engine::Animation* a = anim.get()) a->Play();
}
