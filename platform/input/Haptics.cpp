/*
 * Counts each buzz asked for, then plays it through the browser or the first SDL haptic device,
 * which Device opens on demand and keeps.
 */
#include "platform/input/Haptics.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {
int requested = 0;
#if !defined(__EMSCRIPTEN__)
SDL_Haptic* device = nullptr;
bool tried = false;

SDL_Haptic* Device() {
    if (tried) return device;
    // Leaves tried unset, so a buzz before video is up does not rule out later ones.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr; // no device layer in this run
    // Set before the attempt, so a failed opening is not repeated on every buzz.
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
    device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleInit(device) != 0) {
        SDL_HapticClose(device);
        device = nullptr;
    }
    return device;
}
#endif
} // namespace

void Haptics::Buzz(int _milliseconds) {
    ++requested;
    if (_milliseconds <= 0) return;
#if defined(__EMSCRIPTEN__)
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        _milliseconds);
#else
    if (SDL_Haptic* d = Device()) SDL_HapticRumblePlay(d, 0.6f, static_cast<Uint32>(_milliseconds));
#endif
}

int Haptics::Requested() {
    return requested;
}
