// LocalizeResetSize: gives its rectangle a size and rotation per language, when it wakes and whenever the
// language changes: Chinese and English have their own; other languages keep the template's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class LocalizeResetSize : public engine::Component {
public:
    engine::Vec2 ChineseSize, EnglishSize;
    engine::Vec2 ChineseTranslate, EnglishTranslate; // not used
    engine::Vec3 ChineseRotation, EnglishRotation;

    static const engine::FieldTable<LocalizeResetSize>& Fields();

    void Awake() override;
    void OnDestroy() override;
    /// Applies the current language's size and rotation.
    void OnLocalize();

private:
    engine::Event<>::Connection localized_{};
};
