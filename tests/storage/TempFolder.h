/*
 * Gives a test a scratch folder on the real disk, with plain helpers to fill and inspect it.
 * Joining a name with operator/ gives the full path that Write and Read take. The folder is named
 * after the process and the running test, so use one object at a time in a test: a second would
 * empty the first's folder.
 */
#pragma once
// A fresh, empty folder per test under the system's temporary folder, removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "coinpusher-" + std::to_string(::getpid()) + "-";
        if (info) name += std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have '/' in their names, which would otherwise make nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / name;
        // Process ids are reused, so a killed run may have left this folder behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code form does not throw on a file system error, which in a destructor would
        // end the program.
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Str() const { return path.string(); }
    std::string operator/(std::string_view _name) const { return (path / _name).string(); }

    static void Write(const std::string& _path, std::string_view _bytes) {
        std::ofstream out(_path, std::ios::binary | std::ios::trunc);
        out.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
    }
    static std::string Read(const std::string& _path) {
        std::ifstream in(_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        // Directory iteration has no specified order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path path;
};
