/*
 * Turns a text script into timed input events and later plays them into the app's event sink.
 * ParseInputScript splits each line into words and checks the time, then ReadEvent checks the
 * action's arguments and adds it to the ScriptedInput. PlayInputScript is called with the game
 * time and passes on what has come due, scaling points to the screen only then. A bad line yields
 * one message and parsing goes on, so a single pass reports every bad line.
 */
#include "app/InputScript.h"

#include "app/EventSink.h"
#include "platform/core/Screen.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {
// Longer than any run the script could mean; keeps a typo from holding the finger down for ever.
constexpr double maxDragSeconds = 600;

// The whole token must be a finite number: "1.5x" fails because strtod stops at the x, "1e999"
// because it overflows, and "nan" at the isfinite test. The leading-space test is needed because
// strtod would skip the space.
bool ReadNumber(const std::string& _token, double& _value) {
    // strtod, not from_chars: the web build's library has no from_chars for doubles.
    if (_token.empty() || std::isspace(static_cast<unsigned char>(_token[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would make a
    // good number look bad.
    errno = 0;
    _value = std::strtod(_token.c_str(), &end);
    return errno == 0 && end == _token.c_str() + _token.size() && std::isfinite(_value);
}

// A letter may be in either case and becomes its lower-case character code, so "L" and "l" give
// the same key; "Space" and "Escape" must be spelled exactly so.
bool ReadKey(const std::string& _token, Key& _key) {
    if (_token.size() == 1 && std::isalpha(static_cast<unsigned char>(_token[0]))) {
        _key = static_cast<Key>(std::tolower(static_cast<unsigned char>(_token[0])));
        return true;
    }
    if (_token == "Space")
        _key = Key::Space;
    else if (_token == "Escape")
        _key = Key::Escape;
    else
        return false;
    return true;
}

/// Reads one line's words after the time; an empty string when they are good.
std::string ReadEvent(double _time, const std::vector<std::string>& _words, ScriptedInput& _script) {
    const std::string& action = _words[1];
    // The caller must pass at least two words, or this unsigned subtraction would wrap round to a
    // huge count.
    const size_t args = _words.size() - 2;
    std::vector<double> n;
    auto numbers = [&](size_t _count) -> std::string {
        if (args != _count)
            return "'" + action + "' takes " + std::to_string(_count) + " numbers, not " +
                   std::to_string(args);
        for (size_t i = 0; i < _count; ++i) {
            double v = 0;
            if (!ReadNumber(_words[i + 2], v)) return "'" + _words[i + 2] + "' is not a number";
            n.push_back(v);
        }
        return {};
    };
    // Reads n, so numbers() has to succeed first. The range leaves out _to: a drag checks 0 to 4,
    // its two points, and not n[4], the duration, which may well be above 1.
    auto viewport = [&](size_t _from, size_t _to) -> std::string {
        for (size_t i = _from; i < _to; ++i)
            if (n[i] < 0 || n[i] > 1) return "'" + _words[i + 2] + "' is outside the screen (0..1)";
        return {};
    };
    if (action == "tap") {
        if (auto e = numbers(2); !e.empty()) return e;
        if (auto e = viewport(0, 2); !e.empty()) return e;
        // The script is touched only after all checks have passed; that is what keeps a malformed
        // line from adding half an event.
        _script.Tap(_time, {float(n[0]), float(n[1])});
    } else if (action == "drag") {
        if (auto e = numbers(5); !e.empty()) return e;
        if (auto e = viewport(0, 4); !e.empty()) return e;
        if (n[4] < 0 || n[4] > maxDragSeconds)
            return "a drag's duration is 0.." + std::to_string(int(maxDragSeconds)) + " s";
        _script.Drag(_time, {float(n[0]), float(n[1])}, {float(n[2]), float(n[3])}, n[4]);
    } else if (action == "key") {
        if (args != 1) return "'key' takes one key name";
        Key key = Key::None;
        if (!ReadKey(_words[2], key)) return "'" + _words[2] + "' is not a key (a letter, Space or Escape)";
        _script.KeyDown(_time, key);
    } else {
        return "'" + action + "' is not an action (tap, drag or key)";
    }
    return {};
}
} // namespace

std::vector<InputScriptError> ParseInputScript(std::istream& _text, ScriptedInput& _script) {
    std::vector<InputScriptError> errors;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(_text, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        double time = 0;
        std::string error;
        // The order matters: the word count is tested before ReadEvent, which reads the second
        // word unchecked.
        if (!ReadNumber(words[0], time) || time < 0)
            error = "'" + words[0] + "' is not a time (seconds, 0 or more)";
        else if (words.size() < 2)
            error = "an action must follow the time";
        else
            error = ReadEvent(time, words, _script);
        if (!error.empty()) errors.push_back({number, error});
    }
    return errors;
}

void PlayInputScript(ScriptedInput& _script, EventSink& _sink, double _gameTime) {
    // Read anew on each call, so points follow a change of size. On a 540x960 screen the viewport
    // point 0.5 0.25 becomes pixel 270, 240.
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    _script.PlayUntil(_gameTime, [&](const ScriptedInput::Event& _e) {
        const Vector2 p = _e.point * screen;
        switch (_e.kind) {
        case ScriptedInput::EventKind::PointerDown:
            _sink.PointerDown(p);
            break;
        case ScriptedInput::EventKind::PointerMove:
            _sink.PointerMove(p);
            break;
        case ScriptedInput::EventKind::PointerUp:
            _sink.PointerUp(p);
            break;
        case ScriptedInput::EventKind::KeyDown:
            _sink.KeyDown(_e.key);
            break;
        }
    });
}
