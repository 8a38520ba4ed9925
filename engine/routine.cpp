/*
 * Records on the promise what a suspended coroutine waits for, and logs exceptions that escape its
 * body.
 */
#include "routine.h"

#include "failure.h"
#include "log.h"
#include "world.h"

namespace qx5 {

void Routine::promise_type::unhandled_exception()
{
    try {
        // Rethrowing the current exception lets its type pick the handler. No handler throws it
        // on, so the coroutine proceeds to its final suspend point.
        throw;
    } catch (const EngineFailure& failure) {
        Log::Exception(failure.what(), failure.StackText());
    } catch (const std::exception& failure) {
        Log::Exception(failure.what(), CurrentStackText());
    } catch (...) {
        Log::Exception("unknown failure in a routine", CurrentStackText());
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = RoutineWait::NextFrame;
    targetFrame = World::Current().FrameCount() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame)
{
    wait = RoutineWait::EndOfFrame;
    targetFrame = World::Current().FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds seconds)
{
    wait = RoutineWait::Seconds;
    // Even a wait of zero seconds lasts until the next frame: 0.5 s awaited in frame 100 at time
    // 10.0 gives targetFrame 101 and resumeTime 10.5.
    targetFrame = World::Current().FrameCount() + 1;
    resumeTime = World::Current().Time() + seconds.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until until)
{
    wait = RoutineWait::Until;
    targetFrame = World::Current().FrameCount() + 1;
    condition = std::move(until.condition);
    return {};
}

} // namespace qx5
