// Size and rotation per language.
#include "ui/LocalizeResetSize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/core/Transform.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"

// Awake subscribes to the language-change event and applies the current language, and OnDestroy
// drops that subscription through the handle kept in localized_. Both routes end in OnLocalize,
// which copies one of the two serialized sets onto the rectangle.
KM_REGISTER_COMPONENT(LocalizeResetSize);
KM_REGISTER_FIELDS(LocalizeResetSize);

const engine::FieldTable<LocalizeResetSize>& LocalizeResetSize::Fields() {
    using L = LocalizeResetSize;
    static const auto t = engine::FieldTable<L>()
                              .Add("ChineseSize", &L::ChineseSize)
                              .Add("EnglishSize", &L::EnglishSize)
                              .Add("ChineseTranslate", &L::ChineseTranslate)
                              .Add("EnglishTranslate", &L::EnglishTranslate)
                              .Add("ChineseRotation", &L::ChineseRotation)
                              .Add("EnglishRotation", &L::EnglishRotation);
    return t;
}

void LocalizeResetSize::Awake() {
    localized_ = engine::Localization::OnLocalize().Add(this, &LocalizeResetSize::OnLocalize);
    // Applies the language already in force, without waiting for a change event.
    OnLocalize();
}

void LocalizeResetSize::OnDestroy() {
    engine::Localization::OnLocalize().Remove(localized_);
}

void LocalizeResetSize::OnLocalize() {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    const std::string& language = engine::Localization::CurrentLanguage();
    // Names are compared exactly, so any other language returns before the rectangle is written,
    // as does a transform that is not a RectTransform.
    if (!rect || (language != "Chinese" && language != "English")) return;
    const bool chinese = language == "Chinese";
    rect->SetSizeDelta(chinese ? ChineseSize : EnglishSize);
    rect->SetEulerAngles(chinese ? ChineseRotation : EnglishRotation);
}
