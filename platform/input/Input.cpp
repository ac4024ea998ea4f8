#include "platform/input/Input.h"

#include "platform/core/Log.h"

#include <bitset>

namespace {
constexpr int keySlots = 256; // every Key the game names fits below this

struct State {
    // What the game reads in the current frame.
    bool down = false, up = false, held = false;
    std::bitset<keySlots> keysDown;
    // Gathered since the last BeginFrame.
    bool pendingDown = false, pendingUp = false;
    std::bitset<keySlots> pendingKeys;
    bool pointerHeld = false; // the pointer's own state as the feed last told it
    Vector2 position{0, 0};
};
State state;

bool IsFinite(Vector2 _p) {
    return Math::IsFinite(_p.x) && Math::IsFinite(_p.y);
}
bool Accept(Vector2 _p) {
    if (IsFinite(_p)) return true;
    Log::Warning("pointer event without a finite screen point: ignored");
    return false;
}
} // namespace

bool Input::GetMouseButtonDown(int _button) {
    return _button == 0 && state.down;
}
bool Input::GetMouseButton(int _button) {
    return _button == 0 && state.held;
}
bool Input::GetMouseButtonUp(int _button) {
    return _button == 0 && state.up;
}
Vector2 Input::MousePosition() {
    return state.position;
}
bool Input::GetKeyDown(Key _key) {
    const auto k = static_cast<int32_t>(_key);
    return k > 0 && k < keySlots && state.keysDown.test(static_cast<size_t>(k));
}

void InputFeed::BeginFrame() {
    state.down = state.pendingDown;
    state.up = state.pendingUp;
    // A press that began and ended between two frames still counts as held for its frame, so
    // the game sees the whole tap.
    state.held = state.pointerHeld || state.pendingDown;
    state.keysDown = state.pendingKeys;
    state.pendingDown = state.pendingUp = false;
    state.pendingKeys.reset();
}

void InputFeed::PointerDown(Vector2 _screenPoint) {
    if (!Accept(_screenPoint)) return;
    state.position = _screenPoint;
    state.pointerHeld = true;
    state.pendingDown = true;
}

void InputFeed::PointerMove(Vector2 _screenPoint) {
    if (Accept(_screenPoint)) state.position = _screenPoint;
}

void InputFeed::PointerUp(Vector2 _screenPoint) {
    if (!Accept(_screenPoint)) return;
    if (!state.pointerHeld) return; // the release of a press the game never saw
    state.position = _screenPoint;
    state.pointerHeld = false;
    state.pendingUp = true;
}

void InputFeed::KeyDown(Key _key) {
    const auto k = static_cast<int32_t>(_key);
    if (k > 0 && k < keySlots) state.pendingKeys.set(static_cast<size_t>(k));
}

void InputFeed::Reset() {
    state = State{};
}
