/*
 * Writes prefixed lines to standard error, filtered by two process-wide switches, and counts
 * problems.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
bool quiet = false;
bool silent = false;
int problems = 0;
} // namespace

void Log::Write(Level _level, std::string_view _message) {
    // Counted before the filter, so silenced warnings and errors still show in ProblemCount.
    if (_level != Level::Info) ++problems;
    if (silent || (quiet && _level == Level::Info)) return;
    const char* prefix = _level == Level::Info ? "" : (_level == Level::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(_message.size()), _message.data());
}

void Log::SetQuiet(bool _quiet) {
    quiet = _quiet;
}
void Log::SetSilent(bool _silent) {
    silent = _silent;
}
int Log::ProblemCount() {
    return problems;
}
