// The name label over a character or a sleeper in a match: hidden in Chinese, where names are not
// shown, else showing the name.
#pragma once

#include "engine/core/Object.h"
#include "engine/view/TextMesh.h"
#include "engine/world/i18n/Localization.h"

#include <string>

inline void ShowNameLabel(engine::Ref<engine::TextMesh>& label, const std::string& name) {
    if (!label) return;
    const bool shown = engine::Localization::CurrentLanguageCode() != "zh";
    label->gameObject()->SetActive(shown);
    if (shown) label->text = name;
}
