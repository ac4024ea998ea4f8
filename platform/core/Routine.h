#pragma once
// Timed routines: C++20 coroutines that wait in scaled game time. A routine belongs to the
// behaviour that started it; stopping it, or deactivating or destroying that behaviour's object,
// destroys its frame, so its locals' destructors run and nothing resumes into freed memory.
//
//   Routine CoinManager::LevelUpRoutine() {
//       UIManager::Instance()->levelUpUI->ShowReward();
//       co_await Wait(1.5f);
//       DailyPlinkoManager::Instance()->StartNewPlinko();
//   }
//   StartRoutine(LevelUpRoutine());
#include "platform/core/Compat.h"
#include <cstdint>
#include <utility>

class Routine {
public:
    struct promise_type {
        enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame };
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0;   // game or real seconds, by waitKind
        int64_t waitFrame = 0; // the frame in which the wait began; never resumes within it
        Routine get_return_object() {
            return Routine(compat_coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat_coro::suspend_always initial_suspend() noexcept { return {}; }
        compat_coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = compat_coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle _h) : handle(_h) {}
    Routine(Routine&& _o) noexcept : handle(std::exchange(_o.handle, {})) {}
    Routine& operator=(Routine&& _o) noexcept {
        if (this != &_o) {
            if (handle) handle.destroy();
            handle = std::exchange(_o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    /// Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

/// Names one started routine. Reads as not running once the routine ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0: none
    bool operator==(const RoutineHandle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

/// co_await Wait(n): resumes in the first frame after n seconds of scaled game time.
struct Wait {
    float seconds;
    explicit Wait(float _seconds) : seconds(_seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await WaitRealtime(n): resumes in the first frame after n seconds of real time.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float _seconds) : seconds(_seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _h) const noexcept;
    void await_resume() const noexcept {}
};

/// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle _h) const noexcept;
    void await_resume() const noexcept {}
};
