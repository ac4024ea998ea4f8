#pragma once
// A callback into game code that throws fails alone: the exception is logged with what was being
// called, and the frame goes on. Returns false when it threw.
#include "platform/core/Log.h"

#include <exception>
#include <string>

template <class F> bool Guarded(const char* _what, F&& _f) {
    try {
        _f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(_what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(_what) + " threw");
    }
    return false;
}
