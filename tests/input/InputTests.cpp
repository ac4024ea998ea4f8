// Input as the game reads it: the primary pointer's down, held and up within frames, keys, and
// the scripted source that plays timed events into the frames.
#include "SceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
// These tests cover the way from fed or scripted events to what the game reads in a frame.
// InputFeed collects pointer and key events, BeginFrame() turns those gathered so far into the
// frame's state, and Input answers from it. ScriptedInput sits in front and feeds its timed events
// when its own BeginFrame() is given the clock. The feed is static and shared between tests, so
// each fixture resets it first.
struct Reads {
    bool down, held, up;
    bool operator==(const Reads&) const = default;
};
Reads Now() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}
// The bar closes each frame so that joined frames stay apart: a tap gives "down held up|" and an
// idle frame just "|".
std::string Show(const Reads& _r) {
    return std::string(_r.down ? "down " : "") + (_r.held ? "held " : "") + (_r.up ? "up" : "") + "|";
}

enum Op { Down, Move, Up };
// One row of the table; frames and expected need the same length, one entry for each frame.
struct PointerCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // in the table.
    const char* name;
    std::vector<std::vector<Op>> frames; // the feed before each frame
    std::vector<Reads> expected;         // what the game reads in each frame
};

class PointerFrames : public ::testing::TestWithParam<PointerCase> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Drops a press or position left over from an earlier test.
        InputFeed::Reset();
    }
};
} // namespace

TEST_P(PointerFrames, GameReadsEachFramesDownHeldAndUp) {
    const PointerCase& c = GetParam();
    // Stops here on a mismatch, since expected is indexed by the frame number below.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    std::string got, want;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (Op op : c.frames[f]) {
            const Vector2 p(10.f * static_cast<float>(f), 5);
            if (op == Down) InputFeed::PointerDown(p);
            if (op == Move) InputFeed::PointerMove(p);
            if (op == Up) InputFeed::PointerUp(p);
        }
        // Comes after the feeding, because a frame sees only the events fed before it began.
        InputFeed::BeginFrame();
        // The frames are joined and compared once at the end, so a failure shows the whole
        // sequence, not one frame of it.
        got += Show(Now());
        want += Show(c.expected[f]);
        // The fed pointer counts as button 0 alone; another button, or a negative one, reads as
        // not pressed.
        EXPECT_FALSE(Input::GetMouseButton(1) || Input::GetMouseButtonDown(1) || Input::GetMouseButtonUp(-1));
    }
    EXPECT_EQ(got, want);
}

// Down and up are remembered as events, not worked out from the last state. With the pointer held,
// an up and a down in one frame read {1, 1, 1}, and the next frame reads {0, 1, 0}. A tap reads as
// held for its one frame although the pointer is already up.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerFrames,
    ::testing::Values(PointerCase{"PressHoldRelease",
                                  {{Down}, {Move}, {}, {Up}, {}},
                                  {{1, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
                      PointerCase{"TapWithinOneFrameCountsAsBoth", {{Down, Up}, {}}, {{1, 1, 1}, {0, 0, 0}}},
                      PointerCase{"ReleaseAndPressAgainInOneFrame",
                                  {{Down}, {Up, Down}, {}, {Up}},
                                  {{1, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}}},
                      PointerCase{"ReleaseOfAPressNeverFedIsIgnored", {{Up}, {Move}}, {{0, 0, 0}, {0, 0, 0}}},
                      PointerCase{
                          "MovingWithoutPressingIsNoPress", {{Move}, {Move}}, {{0, 0, 0}, {0, 0, 0}}}),
    [](const auto& _info) { return std::string(_info.param.name); });

class InputFeedTests : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        InputFeed::Reset();
    }
};

TEST_F(InputFeedTests, EventsFedAfterAFrameBeganBelongToTheNextOne) {
    // The frame is open before anything is fed, so the press and the key below miss it and show up
    // after the second BeginFrame().
    InputFeed::BeginFrame();
    InputFeed::PointerDown({3, 4});
    InputFeed::KeyDown(Key::L);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(Key::L));
    EXPECT_EQ(Input::MousePosition(), Vector2(3, 4)); // the position is always the latest
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::L));
}

TEST_F(InputFeedTests, KeysGoDownForOneFrameAndUnknownKeysAreIgnored) {
    InputFeed::KeyDown(Key::T);
    InputFeed::KeyDown(Key::Y);
    // Values outside the key range must be harmless both when fed here and when read below.
    InputFeed::KeyDown(static_cast<Key>(100000));
    InputFeed::KeyDown(static_cast<Key>(-5));
    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetKeyDown(Key::Y));
    EXPECT_FALSE(Input::GetKeyDown(Key::L));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(100000)));
    EXPECT_FALSE(Input::GetKeyDown(Key::None));
    // No release is fed, yet T stops reading as down: the state lasts one frame.
    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::T));
}

TEST_F(InputFeedTests, PointWithoutANumberIsLoggedAndChangesNothing) {
    // Log keeps a running count, so the test compares with the value from before.
    const int problems = Log::ProblemCount();
    InputFeed::PointerDown({10, 20});
    InputFeed::PointerMove({std::nanf(""), 1});
    // One bad coordinate refuses the whole event, the release included, not just the position.
    InputFeed::PointerUp({1, INFINITY});
    InputFeed::BeginFrame();
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    EXPECT_TRUE(Input::GetMouseButton(0)); // the release was refused, so the press goes on
    // Clears the press that the refused release left open, and the position with it.
    InputFeed::Reset();
    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
}

// ---------------------------------------------------------------- scripted input

namespace {
// Records what the game's Update reads, frame by frame.
struct Recorder : Behaviour {
    std::vector<std::string> frames;
    void Update() override {
        std::string s = Show(Now());
        // T is the only key recorded, added after the bar and before the pointer's x, as in "|T0".
        if (Input::GetKeyDown(Key::T)) s += "T";
        const Vector2 p = Input::MousePosition();
        frames.push_back(s + std::to_string(static_cast<int>(p.x)));
    }
};
} // namespace

class Scripted : public SceneFixture {
protected:
    // The recorder has to exist before Load() so that its Update runs from the first frame.
    void SetUp() override {
        SceneFixture::SetUp();
        InputFeed::Reset();
        recorder = GameObject::Create("recorder")->AddComponent<Recorder>();
        Load();
    }
    // The headless loop: the script starts each input frame, then the scene runs it.
    void Play(int _frames) {
        for (int i = 0; i < _frames; ++i) {
            // The clock moves first, so frame n ends at n * 0.02 s and takes the events up to that
            // time.
            clock += frameStep;
            // Before Frame(), or the recorder would read each event a frame late.
            script.BeginFrame(clock);
            Frame();
        }
    }
    ScriptedInput script;
    Recorder* recorder = nullptr;
    double clock = 0;
};

TEST_F(Scripted, TimedEventsReachTheFramesTheyFallIn) {
    // Off the frame boundaries (each frame ends at a multiple of 0.02 s), so no event sits on an edge.
    script.KeyDown(0.03, Key::T).Tap(0.05, {7, 0}).Drag(0.09, {100, 0}, {200, 0}, 0.04, 2);
    // One frame more than the events need, to show that the release does not repeat.
    Play(8);
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{
                                    "|0",             // 0.02
                                    "|T0",            // 0.04: the key
                                    "down held up|7", // 0.06: a tap inside one frame is all three
                                    "|7",             // 0.08
                                    "down held |100", // 0.10: the drag presses
                                    "held |150",      // 0.12: moves
                                    "up|200",         // 0.14: releases where it ended
                                    "|200",
                                }));
    EXPECT_TRUE(script.Finished());
}

TEST_F(Scripted, LateEventsStillPlayAndRewindPlaysAgain) {
    script.Tap(0.01, {1, 0});
    // Brings the clock to 0.04, past the time of the key added next.
    Play(2);
    script.KeyDown(0.01, Key::T); // already past: fed with the next frame
    EXPECT_EQ(script.PendingCount(), 1u);
    Play(1);
    // The x of 1 is still the tap's, as a key does not move the pointer.
    EXPECT_EQ(recorder->frames.back(), "|T1");
    EXPECT_TRUE(script.Finished());

    const int problems = Log::ProblemCount();
    script.PointerDown(std::nan(""), {0, 0});
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    // The tap counts as two events, a press and a release, and the key is the third; the refused
    // one was not stored.
    EXPECT_EQ(script.Events().size(), 3u);

    script.Rewind();
    // The clock goes back with the script. The three events are all at 0.01, so the first frame,
    // ending at 0.02, plays them together.
    clock = 0;
    recorder->frames.clear();
    Play(1);
    EXPECT_EQ(recorder->frames, (std::vector<std::string>{"down held up|T1"}));
}
