// BackgroundAdapter: scales a background on its first frame so that it covers the enclosing canvas
// (ShowFitBackground) or fits inside it (ShowAllBackground); with both set the covering scale wins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/RectTransform.h"

class BackgroundAdapter : public engine::Component {
public:
    bool ShowFitBackground = true;
    bool ShowAllBackground = false;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> viewRectTransform;
    engine::Vec3 baseScale{1, 1, 1};

    static const engine::FieldTable<BackgroundAdapter>& Fields();

    void Start() override;
};
