#pragma once
// Options: the command line of coinpusher, parsed in a unit of its own (the only one that reads
// the flag parser's header).
#include "app/App.h"
#include "platform/input/ScriptedInput.h"

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    AppOptions app;
    uint64_t seed = 0;
    bool seedGiven = false;
    /// Folder of the save file; filled with the per-user data folder when not given.
    std::string dataDir;
    bool autoplay = false;
    /// The --script file's events (viewport points); empty without one.
    ScriptedInput script;
    bool scripted = false;
    /// --record-sound: a WAV file of the mixer's output; empty without one.
    std::string recordSoundPath;
};

/// Window and headless screen sizes accepted by --size, in pixels, each side.
inline constexpr int minScreenSide = 64;
inline constexpr int maxScreenSide = 8192;

/// Parses the command line into _options (and reads the --script file). None: run the game;
/// otherwise the process's exit code, the message already printed (0 after --help, 2 for a
/// flag or script that is refused).
std::optional<int> ParseOptions(int _argc, char** _argv, Options& _options);

/// Reads "WxH" with each side minScreenSide..maxScreenSide. An empty string when good,
/// otherwise why not.
std::string ParseScreenSize(const std::string& _text, int& _width, int& _height);
