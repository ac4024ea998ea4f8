/*
 * Keeps the screen size and sleep flag in file-local variables shared by the static accessors.
 */
#include "platform/core/Screen.h"

namespace {
int width = 540, height = 960;
bool neverSleep = false;
} // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
void Screen::SetSize(int _width, int _height) {
    // A zero or negative side keeps its old value.
    if (_width > 0) width = _width;
    if (_height > 0) height = _height;
}
void Screen::SetNeverSleep(bool _neverSleep) {
    neverSleep = _neverSleep;
}
bool Screen::NeverSleep() {
    return neverSleep;
}
