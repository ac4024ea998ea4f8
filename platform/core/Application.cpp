/*
 * Holds two process-wide values, the data folder and a restart flag that stays set until
 * TakeRestartRequest reads and clears it.
 */
#include "platform/core/Application.h"

namespace {
std::string& DataPath() {
    static std::string path = ".";
    return path;
}
} // namespace

const std::string& Application::PersistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::string _path) {
    // Stops at one character, so "/data//" becomes "/data" but the root "/" survives.
    while (_path.size() > 1 && _path.back() == '/')
        _path.pop_back();
    DataPath() = std::move(_path);
}

namespace {
bool restartRequested = false;
}
void Application::RequestRestart() {
    restartRequested = true;
}
bool Application::RestartRequested() {
    return restartRequested;
}
bool Application::TakeRestartRequest() {
    const bool r = restartRequested;
    restartRequested = false;
    return r;
}
