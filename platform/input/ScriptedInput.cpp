/*
 * Holds timed input events in one list and plays them through a cursor, next, that marks the first
 * event not yet played. The builder calls all end in Add, which finds each event's place;
 * BeginFrame and FeedUntil advance the cursor through PlayUntil. Played events stay in the list,
 * so a rewind can replay them.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

ScriptedInput& ScriptedInput::Add(const Event& _event) {
    // Infinite times are dropped too; a NaN would break the ordering the search below relies on.
    if (!std::isfinite(_event.time)) {
        Log::Warning("scripted input event without a finite time: dropped");
        return *this;
    }
    auto at = std::upper_bound(events.begin(), events.end(), _event.time,
                               [](double _t, const Event& _e) { return _t < _e.time; });
    // Never before what was already played, so a late event still plays.
    at = std::max(at, events.begin() + static_cast<std::ptrdiff_t>(next));
    events.insert(at, _event);
    return *this;
}

ScriptedInput& ScriptedInput::PointerDown(double _time, Vector2 _point) {
    return Add({_time, EventKind::PointerDown, _point, Key::None});
}
ScriptedInput& ScriptedInput::PointerMove(double _time, Vector2 _point) {
    return Add({_time, EventKind::PointerMove, _point, Key::None});
}
ScriptedInput& ScriptedInput::PointerUp(double _time, Vector2 _point) {
    return Add({_time, EventKind::PointerUp, _point, Key::None});
}
ScriptedInput& ScriptedInput::KeyDown(double _time, Key _key) {
    return Add({_time, EventKind::KeyDown, {0, 0}, _key});
}

ScriptedInput& ScriptedInput::Tap(double _time, Vector2 _point, double _hold) {
    // The negated test also turns NaN into 0; Add would drop a release at a NaN time and leave the
    // pointer down.
    if (!(_hold >= 0)) _hold = 0;
    return PointerDown(_time, _point).PointerUp(_time + _hold, _point);
}

ScriptedInput& ScriptedInput::Drag(double _time, Vector2 _from, Vector2 _to, double _duration, int _steps) {
    if (!(_duration >= 0)) _duration = 0;
    _steps = std::max(1, _steps);
    PointerDown(_time, _from);
    // Starts at 1 because the press covers _from. With ten steps over 0.5 s the first move comes
    // 0.05 s in; the last shares the release's time and plays first, being added first.
    for (int i = 1; i <= _steps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(_steps);
        PointerMove(_time + _duration * share, _from + (_to - _from) * share);
    }
    return PointerUp(_time + _duration, _to);
}

void ScriptedInput::PlayUntil(double _now, const std::function<void(const Event&)>& _deliver) {
    while (next < events.size() && events[next].time <= _now) {
        // next advances before the call, so an event added by _deliver lands after this one and,
        // if already due, plays in this same loop.
        const Event e = events[next++]; // a copy: _deliver may add events
        _deliver(e);
    }
}

void ScriptedInput::FeedUntil(double _now) {
    PlayUntil(_now, [](const Event& e) {
        switch (e.kind) {
        case EventKind::PointerDown:
            InputFeed::PointerDown(e.point);
            break;
        case EventKind::PointerMove:
            InputFeed::PointerMove(e.point);
            break;
        case EventKind::PointerUp:
            InputFeed::PointerUp(e.point);
            break;
        case EventKind::KeyDown:
            InputFeed::KeyDown(e.key);
            break;
        }
    });
}

void ScriptedInput::BeginFrame(double _now) {
    FeedUntil(_now);
    InputFeed::BeginFrame();
}

void ScriptedInput::Clear() {
    events.clear();
    next = 0;
}
