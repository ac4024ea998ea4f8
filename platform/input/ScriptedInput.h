#pragma once
// ScriptedInput: a timed list of pointer and key events played into InputFeed frame by frame,
// for tests and the headless autoplay.
//
//   ScriptedInput script;
//   script.Tap(1.0, {400, 300}).Drag(2.0, {100, 300}, {700, 300}, 0.5).KeyDown(4.0, Key::T);
//   while (running) { script.BeginFrame(now); scene.Frame(dt); now += dt; }
//
// Times are seconds on the caller's clock; the driver decides which (the headless autoplay uses
// the real time since start). Events at equal times play in the order they were added.
#include "platform/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class ScriptedInput {
public:
    enum class EventKind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown };
    struct Event {
        double time = 0;
        EventKind kind = EventKind::PointerMove;
        Vector2 point{0, 0};
        Key key = Key::None;
    };

    /// Each adds one event. An event for a time that has already been played is fed by the next
    /// call; a NaN time is logged and the event dropped.
    ScriptedInput& PointerDown(double _time, Vector2 _point);
    ScriptedInput& PointerMove(double _time, Vector2 _point);
    ScriptedInput& PointerUp(double _time, Vector2 _point);
    ScriptedInput& KeyDown(double _time, Key _key);
    /// A press at _time released _hold seconds later at the same point (0: in the same frame).
    ScriptedInput& Tap(double _time, Vector2 _point, double _hold = 0);
    /// A press at _from, _steps even moves to _to over _duration, and the release at _to.
    ScriptedInput& Drag(double _time, Vector2 _from, Vector2 _to, double _duration, int _steps = 10);

    /// Feeds every event due by _now that has not been fed, then starts the input frame
    /// (InputFeed::BeginFrame). Call once before each of the scene's frames.
    void BeginFrame(double _now);
    /// Feeds the events due by _now without starting a frame (when another source starts it).
    void FeedUntil(double _now);
    /// Hands the events due by _now to _deliver instead of the input feed (the app routes them
    /// as it routes a finger).
    void PlayUntil(double _now, const std::function<void(const Event&)>& _deliver);

    bool Finished() const { return next >= events.size(); }
    size_t PendingCount() const { return events.size() - next; }
    const std::vector<Event>& Events() const { return events; }
    /// Plays the script again from its first event.
    void Rewind() { next = 0; }
    void Clear();

private:
    ScriptedInput& Add(const Event& _event);
    std::vector<Event> events; // sorted by time
    size_t next = 0;           // the first event not yet fed
};
