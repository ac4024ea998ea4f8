#pragma once
// A real-time stopwatch in milliseconds, for the few timings of the game that ignore the time
// scale (the catcher's burst window, the unstick button, the back-wall shake).
#include "platform/core/Clock.h"

class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch s;
        s.Start();
        return s;
    }
    void Start() {
        if (!running) {
            startedAt = RealTime::Milliseconds();
            running = true;
        }
    }
    void Stop() {
        if (running) {
            banked += RealTime::Milliseconds() - startedAt;
            running = false;
        }
    }
    void Reset() {
        banked = 0;
        running = false;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return running; }
    int64_t ElapsedMilliseconds() const {
        return banked + (running ? RealTime::Milliseconds() - startedAt : 0);
    }

private:
    int64_t startedAt = 0, banked = 0;
    bool running = false;
};
