/*
 * Declares the command line's flags with CLI11 and fills an Options from them. ParseOptions lets
 * the library parse first, then does what it cannot: notes whether a seed was given, finds the
 * default data folder, checks the window size and loads the input script. The first failure among
 * these steps prints its reason and ends with the usage error code. ParseScreenSize and LoadScript
 * each handle one such value and leave the exit code to ParseOptions.
 */
#include "app/Options.h"

#include "app/InputScript.h"
#include "platform/storage/FileStore.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <fstream>
#include <iostream>

namespace {
/// The flag parser's exit codes are its own; a refused command line is a usage error (2).
constexpr int usageError = 2;

// Prints every malformed line as path:line: message before refusing the script. The good lines
// have been added to _script by then, so after a false return its contents should not be played.
bool LoadScript(const std::string& _path, ScriptedInput& _script) {
    std::ifstream file(_path);
    if (!file) {
        std::cerr << "--script: cannot read " << _path << "\n";
        return false;
    }
    const auto errors = ParseInputScript(file, _script);
    for (const auto& e : errors)
        std::cerr << _path << ":" << e.line << ": " << e.message << "\n";
    return errors.empty();
}
} // namespace

std::string ParseScreenSize(const std::string& _text, int& _width, int& _height) {
    const size_t x = _text.find('x');
    const char* begin = _text.data();
    const char* end = begin + _text.size();
    int w = 0, h = 0;
    // Must come before the parsing below: without an x there is no position to split the text at.
    if (x == std::string::npos) return "'" + _text + "' is not WIDTHxHEIGHT (e.g. 540x960)";
    // Each half must be used up to its end: "540x960" gives 540 and 960, while "540x960x2" fails
    // because the second number stops at the second x. An empty half or a number too big for int
    // sets ec and is refused as well.
    const auto first = std::from_chars(begin, begin + x, w);
    const auto second = std::from_chars(begin + x + 1, end, h);
    if (first.ec != std::errc{} || first.ptr != begin + x || second.ec != std::errc{} || second.ptr != end)
        return "'" + _text + "' is not WIDTHxHEIGHT (e.g. 540x960)";
    // from_chars accepts a minus sign, so a negative side gets this far and is refused here.
    if (w < minScreenSide || w > maxScreenSide || h < minScreenSide || h > maxScreenSide)
        return "'" + _text + "': each side must be " + std::to_string(minScreenSide) + ".." +
               std::to_string(maxScreenSide) + " pixels";
    // Written only once both sides are good, so a refused size leaves the caller's values as they
    // were.
    _width = w;
    _height = h;
    return {};
}

std::optional<int> ParseOptions(int _argc, char** _argv, Options& _options) {
    CLI::App cli{"Coin pusher: drop coins, push them over the edge, collect the prizes."};
    // Held as plain text during parsing; both are checked after it, with messages of their own.
    std::string size, scriptPath;
    cli.add_flag("--headless", _options.app.headless,
                 "Run without a window or audio, as fast as the machine allows");
    cli.add_option("--seconds", _options.app.seconds, "Quit after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    // The option is kept so that its count can be asked after parsing: the value alone cannot tell
    // "--seed 0" from no seed at all.
    auto* seedOption = cli.add_option("--seed", _options.seed, "Seed of all randomness");
    cli.add_option("--data-dir", _options.dataDir,
                   "Folder of the save file (default: the per-user data folder)");
    cli.add_option("--screenshot", _options.app.screenshotPath,
                   "Write the last frame to this PNG file before quitting");
    cli.add_flag(
        "--stats", _options.app.printStats,
        "Print a line of JSON at exit: frames, fixedSteps, drawCalls, bodies, msPerFrame, msPerFixedStep "
        "(medians; a frame's time is its work, without waiting for the display); windowed also "
        "firstFrameMs and its parts startWindowMs, startSceneMs, startRendererMs, startOverlaysMs, "
        "startFrameMs");
    cli.add_flag("--autoplay", _options.autoplay,
                 "A simulated player taps over the machine at a human pace (for demos and headless runs)");
    cli.add_option("--script", scriptPath,
                   "Play timed taps, drags and key presses from this file (lines of: seconds tap X Y | "
                   "seconds drag X0 Y0 X1 Y1 DURATION | seconds key K; points 0..1 from the bottom left)");
    cli.add_option(
        "--size", size,
        "Window size in pixels, WIDTHxHEIGHT (also the screen of a headless run; default 540x960)");
    cli.add_option("--record-sound", _options.recordSoundPath,
                   "Write what the game's mixer plays to this WAV file (needs sound: not with --headless)");
    auto* exportFlag = cli.add_option("--export-progress", _options.exportProgressPath,
                                      "Write the saved game's progress code to this file and exit");
    cli.add_option("--import-progress", _options.importProgressPath,
                   "Replace the saved game with the progress code in this file and exit (the replaced "
                   "save is kept as GameData.json.replaced)")
        ->excludes(exportFlag);
    try {
        cli.parse(_argc, _argv);
    } catch (const CLI::ParseError& e) {
        // The library throws for --help too. exit() prints the help or the error and returns 0 for
        // help; its other codes are folded into usageError.
        const int code = cli.exit(e);
        return code == 0 ? 0 : usageError;
    }
    _options.seedGiven = seedOption->count() > 0;
    if (_options.dataDir.empty()) _options.dataDir = FileStore::UserDataFolder("coinpusher");
    if (!size.empty()) {
        const std::string error =
            ParseScreenSize(size, _options.app.window.width, _options.app.window.height);
        if (!error.empty()) {
            std::cerr << "--size: " << error << "\n";
            return usageError;
        }
    }
    // Done last, so the file is not opened when the flags or the size are already refused. A
    // script holding nothing but comments loads without error and still sets scripted.
    if (!scriptPath.empty()) {
        if (!LoadScript(scriptPath, _options.script)) return usageError;
        _options.scripted = true;
    }
    return std::nullopt;
}
