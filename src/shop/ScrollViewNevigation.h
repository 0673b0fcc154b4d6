// Brings one item of a scroll view's content into view, at once or with a 0.8 s glide. Put on the
// scroll view's object; the shop page, the level list and the talent tree use it after a rebuild.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"

class ScrollViewNevigation : public engine::Component {
public:
    static constexpr float kGlideSeconds = 0.8f;

    engine::Ref<engine::ScrollRect> scrollRect;         // found on this object when unset
    engine::Ref<engine::RectTransform> scrollRectTrans; // scrollRect's rectangle
    engine::Ref<engine::RectTransform> viewport;        // the child "Viewport"
    engine::Ref<engine::RectTransform> content;         // the child "Viewport/Content"

    /// Finds what the template left unset. Runs at the first start: a caller that has just activated the
    /// view waits a frame before navigating.
    void Start() override { Init(); }
    void Init();
    /// Scrolls so that `item` (inside the content) is in view, gliding with `isPlay`. Nothing without an
    /// item or a scroll view. An axis on which content and viewport have the same size keeps its position.
    void Nevigate(engine::RectTransform* item, bool isPlay);
    /// The world position of the centre of the target's rectangle.
    static engine::Vec3 ConvertLocalPosToWorldPos(const engine::RectTransform* target);

    static const engine::FieldTable<ScrollViewNevigation>& Fields();
};
