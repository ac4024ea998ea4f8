#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer then keeps
// the input as a crash), and a scratch folder of this process for save files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace FuzzCheck {
[[noreturn]] inline void Fail(const char* _what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", _what);
    std::abort();
}
inline void Expect(bool _ok, const char* _what) {
    if (!_ok) Fail(_what);
}

/// A folder of this process, in memory where the system has one; emptied on each call.
inline std::filesystem::path FreshFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return base / ("coinpusher-fuzz-" + std::to_string(::getpid()));
    }();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace FuzzCheck
