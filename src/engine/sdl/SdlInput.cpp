// Keyboard and mouse mapping. Key state is kept from events (pushed events never reach SDL's own
// keyboard state).
#include "engine/sdl/SdlInput.h"

#include "engine/view/Input.h"

namespace engine::sdl {
namespace {
// Translates SDL keyboard and mouse events into entries of the view layer's input queue.
// QueueInputEvent picks out the event types it handles, passes keys and buttons through the two
// mapping functions, and drops what they do not know. Letters, digits and function keys are mapped
// by offset, which needs KeyCode to number each of these runs without gaps, as SDL does.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return KeyCode::Minus;
    default:
        return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right, while the queue has right before middle. Other
// buttons give -1 and are not queued.
int MapButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}
} // namespace

// True means the event was an input event, even if nothing was queued for it, as with an unmapped
// key.
bool QueueInputEvent(const SDL_Event& e, int h) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats of a held key are swallowed, so one press queues one key-down.
        if (e.key.repeat) return true;
        if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
            Input::QueueKey(k, e.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEMOTION:
        // Flipped with the screen height: at a height of 720, y = 20 becomes 700.
        Input::QueueMouseMove({float(e.motion.x), float(h - e.motion.y)});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (int b = MapButton(e.button.button); b >= 0)
            Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                    {float(e.button.x), float(h - e.button.y)});
        return true;
    case SDL_MOUSEWHEEL:
        // The precise values keep the fractions that smooth wheels and touchpads report.
        Input::QueueScroll({e.wheel.preciseX, e.wheel.preciseY});
        return true;
    default:
        return false;
    }
}

} // namespace engine::sdl
