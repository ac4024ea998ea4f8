#pragma once
// A scene with a fake local clock, a fake real-time source and seeded randomness, advanced by
// exact amounts, so that a test reads like the game's own timings ("1.5 s later the banner...").
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class SceneFixture : public ::testing::Test {
protected:
    /// Length of one frame; a multiple of the fixed step keeps the counts exact.
    static constexpr float frameStep = 1.f / 50.f;

    void SetUp() override {
        Log::SetQuiet(true);
        Random::InitState(12345);
        Clock::SetSource([this] { return now; });
        RealTime::SetSource([this] { return realMs; });
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        Clock::SetSource(nullptr);
        RealTime::SetSource(nullptr);
    }

    /// Loads the scene built so far (awakes everything, reports the start-up resume).
    void Load() { scene->Load(); }

    /// Runs whole frames of frameStep covering _seconds of game time (rounded to the nearest frame);
    /// real time advances with them.
    void Advance(float _seconds) {
        const int frames = static_cast<int>(std::lround(_seconds / frameStep));
        for (int i = 0; i < frames; ++i)
            Frame(frameStep);
    }
    /// One frame of _dt seconds.
    void Frame(float _dt = frameStep) {
        if (realTimeFollowsFrames) realMs += static_cast<int64_t>(std::lround(_dt * 1000.0));
        BeforeFrame();
        scene->Frame(_dt);
    }
    /// Real time passes by _seconds with no frame run (the game stalled, or the player waited
    /// between two frames); game time stays.
    void PassRealTime(float _seconds) { realMs += static_cast<int64_t>(std::lround(_seconds * 1000.0)); }
    /// Frames covering _seconds of game time while real time stands still, as when frames run
    /// faster than the wall clock (a raised time scale, a headless run).
    void AdvanceGameTimeOnly(float _seconds) {
        realTimeFollowsFrames = false;
        Advance(_seconds);
        realTimeFollowsFrames = true;
    }
    /// Runs at the start of every frame (the game's fixture starts the input frame here).
    virtual void BeforeFrame() {}
    /// Runs frames of exactly one fixed step each, _n times.
    void Step(int _n = 1) {
        for (int i = 0; i < _n; ++i)
            Frame(scene->FixedDeltaTime());
    }

    std::unique_ptr<Scene> scene;
    LocalDateTime now{2026, 12, 23, 12, 0, 0};
    int64_t realMs = 0;
    /// Each frame moves real time on by its length; AdvanceGameTimeOnly holds it.
    bool realTimeFollowsFrames = true;
};
