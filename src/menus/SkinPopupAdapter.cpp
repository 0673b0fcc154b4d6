// The skin page template's height correction.
#include "menus/SkinPopupAdapter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "ui/PhoneScreen.h"

#include <algorithm>

// Corrects the template's layout when the page starts and again whenever the phone screen's
// version changes. Awake finds the five child rects, and ResetView takes the correction held in
// applied_ back out before it adds a new one.
KM_REGISTER_COMPONENT(SkinPopupAdapter);
KM_REGISTER_FIELDS(SkinPopupAdapter);

namespace {
engine::RectTransform* Child(engine::GameObject* o, std::string_view name) {
    // A child that is missing or has no RectTransform gives null, and the later steps skip it.
    engine::Transform* t = o->transform()->Find(name);
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}
void MoveDown(engine::RectTransform* r, float by) {
    if (!r) return;
    // The same amount comes off both offsets, so the rect moves without changing size; a negative
    // amount moves it up.
    r->SetOffsetMin(r->offsetMin() - engine::Vec2{0, by});
    r->SetOffsetMax(r->offsetMax() - engine::Vec2{0, by});
}
} // namespace

float SkinPopupAdapter::Shift(float defaultHeight, float height) {
    // With a default of 2340, a height of 2200 gives 140, and 2000 gives 300 instead of 340.
    return std::min(defaultHeight - height, kMaxShift);
}

void SkinPopupAdapter::Awake() {
    engine::GameObject* o = gameObject();
    roleStage = engine::Ref<engine::RectTransform>(Child(o, "RoleStage"));
    skillCard = engine::Ref<engine::RectTransform>(Child(o, "SkillCard"));
    skillList = engine::Ref<engine::RectTransform>(Child(o, "Scroll View"));
    useBtn = engine::Ref<engine::RectTransform>(Child(o, "UseChoiceBtn"));
    arrows = engine::Ref<engine::RectTransform>(Child(o, "Arrows"));
}

void SkinPopupAdapter::Start() {
    started_ = true;
    ResetView();
}

void SkinPopupAdapter::Update() {
    if (started_ && PhoneScreen::Version() != version_) ResetView();
}

void SkinPopupAdapter::Apply(float shift) {
    for (engine::RectTransform* r : {roleStage.get(), skillList.get(), useBtn.get(), arrows.get()})
        MoveDown(r, shift);
    if (engine::RectTransform* card = skillCard.get())
        card->SetSizeDelta(card->sizeDelta() - engine::Vec2{0, shift});
}

void SkinPopupAdapter::ResetView() {
    version_ = PhoneScreen::Version();
    viewHeight = PhoneScreen::Height();
    Apply(-applied_);
    // A phone taller than the default gives a negative shift, which is cut to 0 here.
    applied_ = std::max(0.f, Shift(defaultHeight, viewHeight));
    Apply(applied_);
}

const engine::FieldTable<SkinPopupAdapter>& SkinPopupAdapter::Fields() {
    using S = SkinPopupAdapter;
    static const auto table = engine::FieldTable<S>()
                                  .Add("viewHeight", &S::viewHeight)
                                  .Add("defaultHeight", &S::defaultHeight);
    return table;
}
