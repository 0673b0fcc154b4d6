// A scene component that holds the guide's step counters for scenes that carry them; it has no
// behaviour of its own.
#pragma once

#include "engine/core/ComponentRegistry.h"

class GuideNewVersion : public engine::Component {
public:
    int nowGuideStep = 0;
    int startGuideStep = 0;
    int totalGuideStep = 0;

    static const engine::FieldTable<GuideNewVersion>& Fields();
};
