// A windowed run under SDL's offscreen driver: the work left for between frames runs after each
// frame is shown, never before the first, and the stats line takes the start apart.
#include "app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {
double Field(const std::string& _json, const std::string& _name) {
    std::smatch m;
    if (!std::regex_search(_json, m, std::regex("\"" + _name + "\":(-?[0-9.eE+-]+)"))) return -1;
    return std::stod(m[1].str());
}
} // namespace

TEST(WindowedStart, BetweenFramesWorkFollowsTheShownFramesAndTheStartIsTimedInParts) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    if (!Window::Open({"probe", 64, 64, false, false, false})) GTEST_SKIP() << "no graphics context";
    AppOptions options;
    options.seconds = 0.25;
    options.printStats = true;
    options.window = {"start test", 120, 200, false, false, false};
    AppParts parts;
    int framesAtFirstCall = -1, calls = 0;
    const Scene* running = nullptr;
    parts.buildScene = [&](Scene& _scene) { running = &_scene; };
    parts.betweenFrames = [&](GlRenderer&) {
        if (framesAtFirstCall < 0) framesAtFirstCall = int(running->FrameCount());
        ++calls;
    };
    App app(options, std::move(parts));
    testing::internal::CaptureStdout();
    EXPECT_EQ(app.Run(), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(framesAtFirstCall, 1);
    const double frames = Field(out, "frames");
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, frames); // the frame that ends the run is not shown: nothing follows it

    const double first = Field(out, "firstFrameMs");
    ASSERT_GT(first, 0) << out;
    double sum = 0;
    for (const char* name :
         {"startWindowMs", "startSceneMs", "startRendererMs", "startOverlaysMs", "startFrameMs"}) {
        const double ms = Field(out, name);
        EXPECT_GE(ms, 0) << name << " in " << out;
        sum += ms;
    }
    EXPECT_LE(sum, first + 0.5);
}
