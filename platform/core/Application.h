#pragma once
// The application as game code sees it: where its data lives.
#include <string>

struct Application {
    /// The per-user folder for the game's data (the save file), without a trailing separator.
    /// Set by the app at start (--data-dir, or the platform's per-user data folder).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string _path);
    /// Asks the app to build the game afresh after this frame, without the quit's callbacks (the
    /// game's data on disk was replaced and must not be written over). Taken once by the app.
    static void RequestRestart();
    static bool RestartRequested();
    static bool TakeRestartRequest();
};
