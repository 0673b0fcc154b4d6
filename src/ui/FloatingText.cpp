// The floating "+N" text.
#include "ui/FloatingText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Sets up one showing of a gold or power label and starts its animation, whose end comes back
// through OnPlayOver to the action stored by Show.
KM_REGISTER_COMPONENT(FloatingText);
KM_REGISTER_FIELDS(FloatingText);
KM_REGISTER_METHODS(FloatingText, KM_METHOD(FloatingText, OnPlayOver));

const engine::FieldTable<FloatingText>& FloatingText::Fields() {
    static const auto t = engine::FieldTable<FloatingText>()
                              .Add("Msg", &FloatingText::Msg)
                              .Add("GoldIcon", &FloatingText::GoldIcon)
                              .Add("PowerIcon", &FloatingText::PowerIcon)
                              .Add("anim", &FloatingText::anim);
    return t;
}

void FloatingText::Show(const std::string& msg, bool isGold, std::function<void()> callback) {
    if (engine::GameObject* g = GoldIcon.get()) g->SetActive(isGold);
    if (engine::GameObject* p = PowerIcon.get()) p->SetActive(!isGold);
    if (engine::TextMesh* text = Msg.get()) text->text = msg;
    // Stored before Play, so the end event finds this showing's action; an earlier action is
    // replaced without being run.
    onPlayOver = std::move(callback);
    if (engine::Animation* a = anim.get()) a->Play();
}

void FloatingText::OnPlayOver() {
    // The action stays stored after it runs, so a further end event would run it again.
    if (onPlayOver) onPlayOver();
}
