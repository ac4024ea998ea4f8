#pragma once
// InputScript: timed taps, drags and key presses read from a small text file (--script), played
// through the app's input routing as a finger's would be (the HUD first).
//
//   # seconds  action  arguments
//   2.0  tap  0.09 0.05            # a viewport point: 0..1, origin bottom left
//   4.0  drag 0.2 0.6 0.8 0.6 0.5  # from, to, duration in seconds
//   6.0  key  L                    # a letter, Space or Escape
//
// Times are game seconds since the start; lines need not be in order. '#' starts a comment.
#include "platform/input/ScriptedInput.h"

#include <istream>
#include <string>
#include <vector>

class EventSink;

struct InputScriptError {
    int line = 0; // 1-based
    std::string message;
};

/// Adds the events of every line of _text to _script, with points as viewport points. Returns
/// the malformed lines (none: the whole script was taken); a malformed line adds nothing.
std::vector<InputScriptError> ParseInputScript(std::istream& _text, ScriptedInput& _script);

/// Hands the events of _script due by _gameTime to _sink, viewport points turned into screen
/// points of the current screen size.
void PlayInputScript(ScriptedInput& _script, EventSink& _sink, double _gameTime);
