#pragma once
// Clipboard: text to and from the system clipboard. On the desktop through SDL's clipboard; in
// the browser, where SDL's clipboard may stay inside the page, also through
// navigator.clipboard (whose reading is asynchronous: ask with BeginRead, then poll). Before
// SDL's video is up (headless runs, tests) a clipboard of the process's own stands in.
#include <optional>
#include <string>

namespace Clipboard {
/// Puts _text on the clipboard; false when it could not.
bool SetText(const std::string& _text);
/// Starts reading the clipboard. The text arrives through PollRead, at once on the desktop.
void BeginRead();
/// The text read since BeginRead, once (empty when the clipboard holds none); none while a read
/// is still under way or none was asked for.
std::optional<std::string> PollRead();
} // namespace Clipboard
