#pragma once
// Haptics: a short buzz of the device, where it can. On desktops and phones through SDL's
// haptics (the first haptic device, opened on first use); in the browser through
// navigator.vibrate. Without a device, or before SDL's video is up (headless runs, tests), a buzz
// is only counted.
namespace Haptics {
/// Buzzes for about _milliseconds. Never blocks; a device that cannot buzz ignores it.
void Buzz(int _milliseconds);
/// Buzzes asked for since the start (for tests and statistics).
int Requested();
} // namespace Haptics
