/*
 * Carries text between the game and SDL's clipboard, the browser's, or a string held in this
 * process. Reading takes two steps: BeginRead starts it and PollRead hands the result over once.
 * Until then the result waits in readResult, or in the browser in Module.clipboardRead.
 */
#include "platform/input/Clipboard.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>
#endif

namespace {
std::string ownClipboard; // when SDL's video is not up
std::optional<std::string> readResult;
bool UseSdl() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

bool Clipboard::SetText(const std::string& _text) {
#if defined(__EMSCRIPTEN__)
    // The page's JavaScript: kept from the formatter, which would break its operators.
    // clang-format off
    EM_ASM(
        {
            const text = UTF8ToString($0);
            Module.progressClipboard = text;
            if (navigator.clipboard && navigator.clipboard.writeText)
                navigator.clipboard.writeText(text).catch(function(){});
        },
        _text.c_str());
    // clang-format on
#endif
    // The browser's write finishes later and its refusal is swallowed, so the result returned from
    // here on speaks only for SDL's clipboard or ownClipboard.
    if (!UseSdl()) {
        ownClipboard = _text;
        return true;
    }
    return SDL_SetClipboardText(_text.c_str()) == 0;
}

void Clipboard::BeginRead() {
    // Drops a result nobody polled, so it cannot pass for the answer to this read.
    readResult.reset();
#if defined(__EMSCRIPTEN__)
    // clang-format off
    EM_ASM({
        Module.clipboardRead = null;
        const fallback = function() { Module.clipboardRead = Module.progressClipboard || ""; };
        if (navigator.clipboard && navigator.clipboard.readText)
            navigator.clipboard.readText().then(function(t) { Module.clipboardRead = t; }, fallback);
        else
            fallback();
    });
    // clang-format on
    return;
#endif
    if (!UseSdl()) {
        readResult = ownClipboard;
        return;
    }
    char* text = SDL_GetClipboardText();
    // A null becomes an empty string, so PollRead still reports a finished read.
    readResult = text ? std::string(text) : std::string();
    SDL_free(text);
}

std::optional<std::string> Clipboard::PollRead() {
#if defined(__EMSCRIPTEN__)
    // clang-format off
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        if (Module.clipboardRead === null || Module.clipboardRead === undefined) return 0;
        const t = Module.clipboardRead;
        Module.clipboardRead = undefined;
        return (typeof stringToNewUTF8 !== 'undefined' ? stringToNewUTF8 : allocateUTF8)(t);
    }));
    // clang-format on
    if (!text) return std::nullopt;
    // Copied first, because the page allocated the buffer on the heap and it is freed here.
    std::string s(text);
    free(text);
    return s;
#else
    std::optional<std::string> r = std::move(readResult);
    // A moved-from optional still counts as holding a value, so without this reset the next poll
    // would report a second result.
    readResult.reset();
    return r;
#endif
}
