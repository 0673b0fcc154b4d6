// A background scaled to cover or fit its canvas.
#include "ui/BackgroundAdapter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>

// Compares the canvas rectangle with the background's own scaled rectangle once, in Start, and
// multiplies the local scale by one of the two ratios. Later changes of canvas size are not
// followed.
KM_REGISTER_COMPONENT(BackgroundAdapter);
KM_REGISTER_FIELDS(BackgroundAdapter);

const engine::FieldTable<BackgroundAdapter>& BackgroundAdapter::Fields() {
    static const auto t = engine::FieldTable<BackgroundAdapter>()
                              .Add("ShowFitBackground", &BackgroundAdapter::ShowFitBackground)
                              .Add("ShowAllBackground", &BackgroundAdapter::ShowAllBackground);
    return t;
}

void BackgroundAdapter::Start() {
    // The search begins at the parent, so a canvas on the background's own object is not taken.
    engine::GameObject* parent = gameObject()->parentObject();
    canvas = parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) throw engine::MissingReference("BackgroundAdapter: no canvas above \"" + name() + "\"");
    canvasRectTransform = dynamic_cast<engine::RectTransform*>(canvas->transform());
    canvasScaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
    viewRectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!canvasRectTransform || !viewRectTransform) return;
    baseScale = transform()->localScale();
    const engine::Rect c = canvasRectTransform->rect(), own = viewRectTransform->rect();
    // An empty rectangle would make the divisions below meaningless, so the scale stays as it was.
    if (own.width <= 0 || own.height <= 0) return;
    // A 1000x1000 picture at scale 1 on a 1080x1920 canvas gives 1.08 and 1.92: the smaller fits
    // inside, the larger covers. Both branches start from baseScale, so they never compound.
    const float rx = c.width / (own.width * baseScale.x), ry = c.height / (own.height * baseScale.y);
    if (ShowAllBackground) transform()->SetLocalScale(baseScale * std::min(rx, ry));
    if (ShowFitBackground) transform()->SetLocalScale(baseScale * std::max(rx, ry));
}
