// Translated menu texts.
#include "menus/LocalizedText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"

// Keeps a Text in step with the current language by writing its term on enable and again on each
// localize event until it is disabled.
KM_REGISTER_COMPONENT(LocalizedText);
KM_REGISTER_FIELDS(LocalizedText);

void LocalizedText::OnEnable() {
    localized_ = engine::Localization::OnLocalize().Add(this, &LocalizedText::Refresh);
    // A language change while disabled reaches no listener, so the text is brought up to date
    // here.
    Refresh();
}

void LocalizedText::OnDisable() {
    engine::Localization::OnLocalize().Remove(localized_);
}

void LocalizedText::Refresh() {
    // An empty term leaves the text as it stands.
    if (auto* text = gameObject()->GetComponent<engine::Text>(); text && !term.empty())
        text->SetText(engine::Localization::GetTranslation(term));
}

const engine::FieldTable<LocalizedText>& LocalizedText::Fields() {
    static const auto table = engine::FieldTable<LocalizedText>().Add("term", &LocalizedText::term);
    return table;
}
