#pragma once
// One line per message on standard error. The game logs only what a maintainer needs:
// failed saves and loads, refused values, missing assets.
#include <string_view>

namespace Log {
enum class Level { Info, Warning, Error };
void Write(Level _level, std::string_view _message);
inline void Info(std::string_view _message) {
    Write(Level::Info, _message);
}
inline void Warning(std::string_view _message) {
    Write(Level::Warning, _message);
}
inline void Error(std::string_view _message) {
    Write(Level::Error, _message);
}
/// Silences Info lines (tests and benchmarks keep their output short).
void SetQuiet(bool _quiet);
/// Silences every line; problems are still counted (fuzzers, which feed the game bad saves by
/// the million).
void SetSilent(bool _silent);
/// Counts warnings and errors written so far, so tests can see that a refusal was logged.
int ProblemCount();
} // namespace Log
