// The timer bar some rooms carry on a child named "BeanFloor": the multi-level match shows the stage's
// remaining time on the bar of the farmer's room and hides it at the end of the stage.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
} // namespace engine

class BeanFloor : public engine::Component {
public:
    engine::Ref<engine::GameObject> barBg;
    engine::Ref<engine::SpriteRenderer> bar;
    engine::Ref<engine::TextMesh> text;
    engine::Vec2 barSize;

    static const engine::FieldTable<BeanFloor>& Fields();

    /// Shows the bar at `percent` of its full width (above 1 draws it wider) with the text.
    void ShowTime(const std::string& str, float percent);
    void HideUI();
    void Start() override;

private:
    void SetShown(bool on);
    float barX = 0; // the bar's local x at its full width
};
