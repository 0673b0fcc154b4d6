// Input state and the event queue applied at the start of each frame.
#include "engine/view/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <map>

namespace engine {
namespace {
constexpr size_t kKeys = size_t(KeyCode::Count);
constexpr int kButtons = 3;

// One record serves all kinds, and Apply reads just the fields its kind needs. For Scroll, pos
// holds notches, not a screen position; for Finger, action tells press from release and down is
// unused.
struct QueuedEvent {
    enum Kind { Key, MouseMove, MouseButton, Finger, Scroll } kind;
    KeyCode key = KeyCode::None;
    int index = 0; // mouse button or finger id
    bool down = false;
    TouchAction action = TouchAction::Move;
    Vec2 pos;
};

struct InputState {
    // held lasts from press to release, while down and up mark changes of the current frame and
    // are cleared by BeginFrame. Apply also reads those marks to decide whether an event must
    // wait.
    std::bitset<kKeys> held, down, up;
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vec2 mouse, mouseDelta, scroll;
    bool mousePresent = false;
    std::map<int, Touch> touches; // by finger id; the mouse's left button is finger 0
    std::deque<QueuedEvent> queue;
};
InputState g_in;
// Replacing the whole state also drops events still queued.
const bool g_reset = RegisterReset([] { g_in = InputState{}; });

void MoveTouch(int id, Vec2 pos) {
    auto it = g_in.touches.find(id);
    // A move for a finger that is not down is ignored, so moving the mouse with no button held
    // creates no touch.
    if (it == g_in.touches.end()) return;
    Touch& t = it->second;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
    // Several moves in one frame add up, so deltaPosition covers the whole frame.
    t.deltaPosition += pos - t.position;
    t.position = pos;
    // A touch that began this frame stays Began even if it moves, otherwise readers would miss its
    // start.
    if (t.phase != TouchPhase::Began && t.deltaPosition != Vec2{}) t.phase = TouchPhase::Moved;
}

/// True when the finger changed in a way this event would undo within the same frame.
bool FingerConflict(int id, bool down) {
    auto it = g_in.touches.find(id);
    // A press conflicts with a lift seen this frame, and a release with a start seen this frame.
    if (down) return it != g_in.touches.end() && it->second.phase == TouchPhase::Ended;
    return it != g_in.touches.end() && it->second.phase == TouchPhase::Began;
}

void FingerDown(int id, Vec2 pos) {
    g_in.touches[id] = Touch{id, pos, {}, TouchPhase::Began};
}
void FingerUp(int id, Vec2 pos) {
    // Moves first, because MoveTouch ignores a touch once it is Ended and the lift position would
    // be lost.
    MoveTouch(id, pos);
    auto it = g_in.touches.find(id);
    if (it != g_in.touches.end()) it->second.phase = TouchPhase::Ended;
}

/// Applies one event; false when it must wait for the next frame.
bool Apply(const QueuedEvent& e) {
    switch (e.kind) {
    case QueuedEvent::Key: {
        size_t k = size_t(e.key);
        // None and out-of-range keys count as applied; returning false would leave them blocking
        // the front of the queue.
        if (k == 0 || k >= kKeys) return true;
        if (e.down) {
            // With press and release of a key queued together, the first frame sets down and
            // refuses the release. The next BeginFrame clears down, and the release then goes
            // through.
            if (g_in.up[k]) return false;
            // A repeated press of a held key changes nothing, so key repeat does not raise down
            // again.
            if (!g_in.held[k]) g_in.held[k] = g_in.down[k] = true;
        } else {
            if (g_in.down[k]) return false;
            if (g_in.held[k]) {
                g_in.held[k] = false;
                g_in.up[k] = true;
            }
        }
        return true;
    }
    case QueuedEvent::Scroll:
        g_in.scroll += e.pos;
        return true;
    case QueuedEvent::MouseMove:
        g_in.mousePresent = true;
        g_in.mouseDelta += e.pos - g_in.mouse;
        g_in.mouse = e.pos;
        MoveTouch(0, e.pos);
        return true;
    case QueuedEvent::MouseButton: {
        int b = e.index;
        if (b < 0 || b >= kButtons) return true;
        // Both conflict checks come before any change, so an event that has to wait leaves the
        // state untouched and can be applied whole next frame.
        if (e.down ? g_in.buttonUp[size_t(b)] : g_in.buttonDown[size_t(b)]) return false;
        if (b == 0 && FingerConflict(0, e.down)) return false;
        // Brings the pointer, its delta and touch 0 to the click position before the button
        // changes. A mouse move never has to wait, so the result can be ignored.
        Apply({QueuedEvent::MouseMove, KeyCode::None, 0, false, TouchAction::Move, e.pos});
        auto ub = size_t(b);
        if (e.down && !g_in.buttonHeld[ub]) {
            g_in.buttonHeld[ub] = g_in.buttonDown[ub] = true;
            if (b == 0) FingerDown(0, e.pos);
        } else if (!e.down && g_in.buttonHeld[ub]) {
            g_in.buttonHeld[ub] = false;
            g_in.buttonUp[ub] = true;
            if (b == 0) FingerUp(0, e.pos);
        }
        return true;
    }
    case QueuedEvent::Finger: {
        int id = e.index;
        if (e.action == TouchAction::Move) {
            MoveTouch(id, e.pos);
            return true;
        }
        bool down = e.action == TouchAction::Down;
        if (FingerConflict(id, down)) return false;
        auto it = g_in.touches.find(id);
        // A finger is on until it has ended or been cancelled. A second Down for such a finger and
        // an Up for one that is not on are both ignored.
        bool on = it != g_in.touches.end() && it->second.phase != TouchPhase::Ended &&
                  it->second.phase != TouchPhase::Canceled;
        if (down && !on) FingerDown(id, e.pos);
        if (!down && on) FingerUp(id, e.pos);
        return true;
    }
    }
    return true;
}
} // namespace

int Input::touchCount() {
    return int(g_in.touches.size());
}
Touch Input::GetTouch(int index) {
    // The index is a place in finger id order, not an id, so a finger's index can shift when
    // another one lifts or lands.
    if (index < 0 || index >= touchCount()) return {};
    auto it = g_in.touches.begin();
    std::advance(it, index);
    return it->second;
}
Vec3 Input::mousePosition() {
    return Vec3(g_in.mouse);
}
Vec2 Input::mouseDelta() {
    return g_in.mouseDelta;
}
bool Input::mousePresent() {
    return g_in.mousePresent;
}
Vec2 Input::mouseScrollDelta() {
    return g_in.scroll;
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && g_in.buttonDown[size_t(b)];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && g_in.buttonHeld[size_t(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && g_in.buttonUp[size_t(b)];
}
bool Input::GetKeyDown(KeyCode key) {
    return size_t(key) < kKeys && g_in.down[size_t(key)];
}
bool Input::GetKey(KeyCode key) {
    return size_t(key) < kKeys && g_in.held[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return size_t(key) < kKeys && g_in.up[size_t(key)];
}
bool Input::anyKeyDown() {
    // Counts the mouse buttons as well as keys, and only presses that began this frame.
    return g_in.down.any() || g_in.buttonDown[0] || g_in.buttonDown[1] || g_in.buttonDown[2];
}

float Input::GetAxis(std::string_view name) {
    auto pair = [](KeyCode a, KeyCode b, KeyCode c, KeyCode d) {
        // Opposite directions cancel: Right and A held together give 0. Right and D together still
        // give 1, as the two keys of a side are alternatives.
        return float((GetKey(a) || GetKey(b)) ? 1 : 0) - float((GetKey(c) || GetKey(d)) ? 1 : 0);
    };
    if (name == "Horizontal") return pair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (name == "Vertical") return pair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    if (name == "Mouse X") return g_in.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return g_in.mouseDelta.y * 0.1f;
    LogOnce(LogLevel::Error, "input", Str("unknown input axis \"", name, "\""));
    return 0;
}

void Input::QueueKey(KeyCode key, bool down) {
    g_in.queue.push_back({QueuedEvent::Key, key, 0, down, TouchAction::Move, {}});
}
void Input::QueueMouseMove(Vec2 screen) {
    g_in.queue.push_back({QueuedEvent::MouseMove, KeyCode::None, 0, false, TouchAction::Move, screen});
}
void Input::QueueMouseButton(int button, bool down, Vec2 screen) {
    g_in.queue.push_back({QueuedEvent::MouseButton, KeyCode::None, button, down, TouchAction::Move, screen});
}
void Input::QueueScroll(Vec2 notches) {
    g_in.queue.push_back({QueuedEvent::Scroll, KeyCode::None, 0, false, TouchAction::Move, notches});
}
void Input::QueueTouch(int fingerId, TouchAction action, Vec2 screen) {
    // Finger 0 belongs to the left mouse button, and an injected touch with that id would mix with
    // it in the same map.
    if (fingerId < 1) {
        LogError("input", Str("finger id ", fingerId, " is the mouse's; use 1 or more"));
        return;
    }
    g_in.queue.push_back({QueuedEvent::Finger, KeyCode::None, fingerId, false, action, screen});
}
void Input::QueueTap(Vec2 screen) {
    QueueMouseButton(0, true, screen);
    QueueMouseButton(0, false, screen);
}
size_t Input::pendingEvents() {
    return g_in.queue.size();
}

void Input::BeginFrame() {
    // Last frame's marks must go before the queue is applied, since they would make Apply refuse
    // events. This also ensures that the first queued event goes through, so the queue shrinks
    // every frame.
    g_in.down.reset();
    g_in.up.reset();
    g_in.buttonDown = {};
    g_in.buttonUp = {};
    g_in.mouseDelta = {};
    g_in.scroll = {};
    for (auto it = g_in.touches.begin(); it != g_in.touches.end();) {
        Touch& t = it->second;
        // A lifted touch stays readable through the frame of its lift and is removed at the start
        // of the next.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            it = g_in.touches.erase(it);
            continue;
        }
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        ++it;
    }
    while (!g_in.queue.empty()) {
        // Stops at the first event that must wait, holding back even unrelated ones behind it so
        // that order is kept. Two queued taps therefore take four frames: down, up, down, up.
        if (!Apply(g_in.queue.front())) break;
        g_in.queue.pop_front();
    }
}

} // namespace engine
