// SDL events to the view layer's input queue (positions flipped to y up).
#pragma once

#include <SDL2/SDL.h>

namespace engine::sdl {

/// Queues the input an event carries; false when it is not an input event.
bool QueueInputEvent(const SDL_Event& e, int screenHeight);

} // namespace engine::sdl
