#pragma once
// Whole files in the game's data folder: read with a size cap, written so that a crash at any
// moment leaves the old content or the new one, never a mix. Paths are plain UTF-8 text. Nothing
// here throws; each failure comes back with a reason for the log.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace FileStore {
enum class ReadStatus { Read, Missing, TooLarge, Unreadable };

/// What ReadWholeFile found. `text` holds the file's bytes only when Read.
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string reason; // empty when Read
};

/// The file's bytes, unless there is nothing at _path (Missing), it holds more than _maxBytes
/// (TooLarge, found without reading it all), or it cannot be read or is no plain file (Unreadable).
ReadResult ReadWholeFile(const std::string& _path, size_t _maxBytes);

/// Success, or the reason for the log.
struct Outcome {
    bool ok = true;
    std::string reason;
    explicit operator bool() const { return ok; }
};

/// Writes _text as the whole of _path: a temporary file "<path>.tmp" beside it is written, flushed
/// to disk, renamed over _path, and the folder is flushed. On failure _path keeps what it held and
/// the temporary file is removed. One writer per path at a time (the game's main loop).
Outcome WriteFileAtomically(const std::string& _path, std::string_view _text);

/// Creates the folder and any missing parents; succeeds when it already exists.
Outcome EnsureFolder(const std::string& _path);

bool FolderExists(const std::string& _path);
/// Whether anything (a file, a folder, a link) is at _path.
bool Exists(const std::string& _path);

/// Renames what is at _path to the first free name among _asideBase, "<_asideBase>.1",
/// "<_asideBase>.2", ..., so that no earlier file set aside is replaced. Returns the new name, or
/// none (with _reason set when given) when nothing could be moved.
std::optional<std::string> MoveAside(const std::string& _path, const std::string& _asideBase,
                                     std::string* _reason = nullptr);

/// The per-user data folder of an application: "$XDG_DATA_HOME/<_appName>", else
/// "$HOME/.local/share/<_appName>", else "." when neither is set. The folder may not exist yet.
std::string UserDataFolder(std::string_view _appName);
} // namespace FileStore
