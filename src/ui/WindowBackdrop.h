// WindowBackdrop: a screen's full-size picture that also fills the sides of a window wider (or taller)
// than the upright area the screens lay out in. While the window has a phone's shape the picture keeps
// the rectangle its template gives it; otherwise it covers the whole window, centred, keeping the
// picture's shape. It follows every resize.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

class WindowBackdrop : public engine::Component {
public:
    static const engine::FieldTable<WindowBackdrop>& Fields();

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    bool authored_ = false; // the template's rectangle has been noted
    engine::Vec2 anchorMin_, anchorMax_, offsetMin_, offsetMax_;
    unsigned version_ = 0;
};
