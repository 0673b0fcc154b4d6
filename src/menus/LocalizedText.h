// A text of the menu that shows a translated term, re-read whenever the language changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"

#include <string>

class LocalizedText : public engine::Component {
public:
    std::string term;

    void OnEnable() override;
    void OnDisable() override;
    /// Writes the term's translation into the object's Text.
    void Refresh();

    static const engine::FieldTable<LocalizedText>& Fields();

private:
    engine::Event<>::Connection localized_{};
};
