#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the world.
//
//   Routine Blink() { while (true) { Toggle(); co_await Seconds { 0.5f }; } }
//   StartRoutine(Blink());
//
// A routine runs at once until its first wait. Frame table for a routine that waits in frame N:
//   co_await NextFrame {}   resumes in frame N+1, after every OnFrame step
//   co_await Seconds { s }  resumes in the first later frame whose time is at least s past the wait
//   co_await Until { f }    resumes in the first later frame in which f() is true (checked after OnFrame)
//   co_await EndOfFrame {}  resumes at the end of frame N (after drawing); awaited at the end of a
//                           frame, at the end of the next one
// A routine ends when its owner is destroyed or the owner's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace qx5 {

struct NextFrame { };
struct EndOfFrame { };
struct Seconds {
    float seconds { 0 };
};
struct Until {
    std::function<bool()> condition;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, Until };

class Routine {
public:
    struct promise_type {
        RoutineWait wait { RoutineWait::None };
        std::int64_t targetFrame { 0 };
        double resumeTime { 0 };
        std::function<bool()> condition;

        Routine get_return_object() { return Routine { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(Seconds);
        std::suspend_always await_transform(Until);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (_handle)
            _handle.destroy();
    }
    // Hands the coroutine to the world; the Routine is empty afterwards.
    [[nodiscard]] Handle Release()
    {
        Handle handle = _handle;
        _handle = nullptr;
        return handle;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) { }
    Handle _handle;
};

} // namespace qx5
