/*
 * Reads, writes and renames whole files through POSIX calls, so errno can name the cause of a
 * failure and fsync can force data to disk. A write goes to a temporary file that takes the real
 * name only once its bytes are flushed; after a rename the folder is flushed too, so that the new
 * name also lasts. A read uses one open descriptor from the size check to the last byte. No state
 * is kept between calls.
 */
#include "platform/storage/FileStore.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string ErrorText(int _errno) {
    return std::generic_category().message(_errno);
}

FileStore::Outcome Failure(std::string _reason) {
    return {false, std::move(_reason)};
}

// Looks at the text only, never at the disk: "save.json" gives ".", "/save.json" gives "/" and
// "a/b.json" gives "a".
std::string ParentFolder(const std::string& _path) {
    const size_t slash = _path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return _path.substr(0, slash);
}

// write may take only part of the text, so the rest is offered again until none is left. On false,
// errno still holds the cause and part of the text may already be in the file.
bool WriteAll(int _fd, std::string_view _text) {
    while (!_text.empty()) {
        const ssize_t n = ::write(_fd, _text.data(), _text.size());
        if (n < 0) {
            // A signal arrived before any byte was written; the same bytes are simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        _text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Puts the folder's entries (the rename) on disk. Some file systems refuse to sync a folder; the
// new file is in place all the same, so that is only worth a warning.
void SyncFolder(const std::string& _folder) {
    const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        Log::Warning("could not flush folder " + _folder + ": " + ErrorText(errno));
    ::close(fd);
}
} // namespace

FileStore::ReadResult FileStore::ReadWholeFile(const std::string& _path, size_t _maxBytes) {
    ReadResult result;
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // ENOENT also covers a missing parent folder. Any other error means something may be
        // there, so it must not pass for Missing.
        result.status = error == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.reason = ErrorText(error);
        return result;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // below. A folder can be opened for reading too, and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::Unreadable;
        result.reason = "not a plain file";
    } else if (static_cast<uint64_t>(info.st_size) > _maxBytes) {
        result.status = ReadStatus::TooLarge;
    } else {
        // Read one byte past the cap, so a file that grew since fstat is still caught.
        std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
        size_t got = 0;
        result.status = ReadStatus::Read;
        for (;;) {
            // A full buffer is either over the cap or must grow. With a cap of 10 and a file of 3
            // bytes at fstat, the buffer goes 4, 8, 11 as the file grows; 11 bytes got ends the
            // loop as too large. An unchanged file never fills its buffer.
            if (got == text.size()) {
                if (got > _maxBytes) break;
                text.resize(std::min(text.size() * 2, _maxBytes + 1));
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.status = ReadStatus::Unreadable;
                result.reason = ErrorText(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (result.status == ReadStatus::Read && got > _maxBytes) result.status = ReadStatus::TooLarge;
        // Bytes read before an error or past the cap are dropped, so a caller never sees half a
        // file. An empty file is Read with empty text.
        if (result.status == ReadStatus::Read) {
            text.resize(got);
            result.text = std::move(text);
        }
    }
    if (result.status == ReadStatus::TooLarge)
        result.reason = "larger than " + std::to_string(_maxBytes) + " bytes";
    ::close(fd);
    return result;
}

FileStore::Outcome FileStore::WriteFileAtomically(const std::string& _path, std::string_view _text) {
    // Beside the target because rename replaces in one step only within one file system. O_TRUNC
    // below empties a leftover from an interrupted write.
    const std::string temp = _path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create " + temp + ": " + ErrorText(errno));
    std::string problem;
    // The flush must come before the rename: otherwise the new name could reach the disk ahead of
    // the data, and a crash would leave a short or empty file under _path.
    if (!WriteAll(fd, _text))
        problem = "cannot write " + temp + ": " + ErrorText(errno);
    else if (::fsync(fd) != 0)
        problem = "cannot flush " + temp + ": " + ErrorText(errno);
    // close stands first in the condition so that it runs after a failed write as well; an earlier
    // problem keeps its own text.
    if (::close(fd) != 0 && problem.empty()) problem = "cannot close " + temp + ": " + ErrorText(errno);
    if (problem.empty() && ::rename(temp.c_str(), _path.c_str()) != 0)
        problem = "cannot replace " + _path + ": " + ErrorText(errno);
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return Failure(std::move(problem));
    }
    // From here on the new content is in place, so trouble with the folder no longer turns the
    // result into a failure.
    SyncFolder(ParentFolder(_path));
#if defined(__EMSCRIPTEN__)
    // The browser keeps the files in memory: hand the folder to its persistent storage now, so a
    // closed tab keeps this save. The page mounted it on IndexedDB before the game started.
    // clang-format off
    EM_ASM({
        if (typeof FS !== "undefined" && FS.syncfs)
            FS.syncfs(false, function(err) {
                if (err) console.warn("the save could not be stored: " + err);
                else Module.filesStored = (Module.filesStored || 0) + 1; // the page's tests wait on it
            });
    });
    // clang-format on
#endif
    // In the browser build, syncfs finishes later, through its callback: success here says the
    // file is replaced in memory, not that it is stored yet.
    return {};
}

FileStore::Outcome FileStore::EnsureFolder(const std::string& _path) {
    std::error_code error;
    std::filesystem::create_directories(_path, error);
    // The folder's presence decides, not the error code. A plain file at _path ends as a failure,
    // with "not a folder" when no error was given.
    if (std::filesystem::is_directory(_path)) return {};
    return Failure("cannot create folder " + _path + ": " + (error ? error.message() : "not a folder"));
}

bool FileStore::FolderExists(const std::string& _path) {
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileStore::Exists(const std::string& _path) {
    struct stat info {};
    // lstat looks at the link itself, so even a link that points nowhere counts as present and
    // MoveAside passes over its name.
    return ::lstat(_path.c_str(), &info) == 0;
}

std::optional<std::string> FileStore::MoveAside(const std::string& _path, const std::string& _asideBase,
                                                std::string* _reason) {
    // A bound on the search, so a folder full of old files cannot stall the game.
    constexpr int maxAside = 1000;
    // Tries the bare name, then ".1" up to ".999". A failed rename ends the search at once instead
    // of trying the next number.
    for (int i = 0; i < maxAside; ++i) {
        std::string candidate = i == 0 ? _asideBase : _asideBase + "." + std::to_string(i);
        if (Exists(candidate)) continue;
        if (::rename(_path.c_str(), candidate.c_str()) == 0) {
            SyncFolder(ParentFolder(candidate));
            return candidate;
        }
        if (_reason) *_reason = "cannot rename " + _path + " to " + candidate + ": " + ErrorText(errno);
        return std::nullopt;
    }
    if (_reason) *_reason = "no free name beside " + _asideBase;
    return std::nullopt;
}

std::string FileStore::UserDataFolder(std::string_view _appName) {
#if defined(__EMSCRIPTEN__)
    (void)_appName;
    return "/data"; // the folder the page mounts on the browser's persistent storage
#endif
    const std::string app(_appName);
    // A variable that is set but empty counts as unset. With HOME=/home/user and the name "Game",
    // the result is /home/user/.local/share/Game.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + app;
    return ".";
}
