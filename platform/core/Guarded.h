#pragma once
// A callback into game code that throws fails alone: the exception is logged with what was being
// called, and the frame goes on. Returns false when it threw.
#include "platform/core/Log.h"

#include <exception>
#include <string>

/// Logs the exception being handled as "<_what> threw: <its message>". Only inside a catch block
/// (or a coroutine's unhandled_exception), where there is one.
inline void LogThrown(const char* _what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(_what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(_what) + " threw");
    }
}

template <class F> bool Guarded(const char* _what, F&& _f) {
    try {
        _f();
        return true;
    } catch (...) {
        LogThrown(_what);
    }
    return false;
}
