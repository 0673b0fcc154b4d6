// The phone height of the upright area's shape.
#include "ui/PhoneScreen.h"

#include "engine/view/Screen.h"

#include <algorithm>

namespace PhoneScreen {

float Height() {
    // The upright area's shape, unrounded: the screen's own, held between 9:19.5 and 9:16.
    const float shape = std::clamp(float(engine::Screen::width()) / float(engine::Screen::height()),
                                   engine::Screen::kTallestUpright, engine::Screen::kWidestUpright);
    return kWidth / shape;
}

unsigned Version() {
    return engine::Screen::version();
}

} // namespace PhoneScreen
