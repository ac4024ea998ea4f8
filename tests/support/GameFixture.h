#pragma once
// The whole machine, built as the game builds it, in a scene of the SceneFixture (fake clock,
// seeded randomness, exact steps), with its save folder in a fresh temporary folder.
#include "SceneFixture.h"

#include "Assets/MachineScene.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <random>
#include <string>

class GameFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        InputFeed::Reset();
        dataDir = std::filesystem::temp_directory_path() /
                  ("coinpusher-test-" + std::to_string(std::random_device{}()) + "-" +
                   std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir.string());
    }
    void TearDown() override {
        SceneFixture::TearDown();
        InputFeed::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    /// Builds the machine and loads the scene (the save manager loads whatever dataDir holds).
    /// The tutorial, which holds every coin back while it shows, is left out unless a test asks.
    void BuildAndLoad(const MachineSceneSettings& _settings = {}) {
        MachineSceneSettings settings = _settings;
        settings.withTutorial = settings.withTutorial && withTutorial;
        machine = BuildMachineScene(*scene, settings);
        Load();
    }
    /// Closes the game as a quit does, then starts it again from the same folder.
    void Restart(const MachineSceneSettings& _settings = {}) {
        scene->Quit();
        scene.reset();
        scene = std::make_unique<Scene>();
        BuildAndLoad(_settings);
    }
    /// Holds the pusher still, so the starter pile stays put and counts stay exact.
    void StopPusher();
    /// The machine without its starter pile and with its pusher held, after its first frame.
    void StartStillMachine() {
        MachineSceneSettings settings;
        settings.starterCoins = 0;
        BuildAndLoad(settings);
        StopPusher();
        Frame();
    }

    void BeforeFrame() override { InputFeed::BeginFrame(); }

    /// The pointer goes down at a viewport point, and the frame runs.
    void Press(Vector2 _viewport) {
        InputFeed::PointerDown(ToScreen(_viewport));
        Frame();
    }
    void MoveTo(Vector2 _viewport) {
        InputFeed::PointerMove(ToScreen(_viewport));
        Frame();
    }
    void Release(Vector2 _viewport) {
        InputFeed::PointerUp(ToScreen(_viewport));
        Frame();
    }
    static Vector2 ToScreen(Vector2 _viewport) {
        return {_viewport.x * static_cast<float>(Screen::Width()),
                _viewport.y * static_cast<float>(Screen::Height())};
    }

    std::filesystem::path dataDir;
    Machine machine;
    /// Tests of the tutorial set this before building.
    bool withTutorial = false;
};

#include "Assets/Scripts/MovingPlatform.h"
inline void GameFixture::StopPusher() {
    if (!machine.pusher->movementPaused) machine.pusher->TogglePause();
}
