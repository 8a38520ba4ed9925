#pragma once
// Headless test harness: a world stepped with a fixed frame time and input scripted per frame.
#include "engine/engine.h"

#include <functional>
#include <map>
#include <vector>

namespace qx5::test {

class Harness {
public:
    explicit Harness(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) { }

    World& GetWorld() { return _world; }
    Input& GetInput() { return _world.GetInput(); }

    // Input queued now is sampled at the start of the next frame.
    void MovePointer(Vector2 position) { GetInput().QueuePointerMove(position); }
    void Press(int button = 0) { GetInput().QueueButton(button, true); }
    void Release(int button = 0) { GetInput().QueueButton(button, false); }
    void HoldKey(KeyCode key) { GetInput().QueueKey(key, true); }
    void ReleaseKey(KeyCode key) { GetInput().QueueKey(key, false); }
    void Type(std::string text) { GetInput().QueueText(std::move(text)); }
    void TouchAt(int finger, TouchPhase phase, Vector2 position) { GetInput().QueueTouch(finger, phase, position); }

    // Runs action before frame number `frame` (counted from 1) is stepped.
    void At(std::int64_t frame, std::function<void(Harness&)> action) { _script.emplace(frame, std::move(action)); }

    // Steps frames, applying scripted actions as their frames come.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            std::int64_t next = _world.FrameCount() + 1;
            auto [begin, end] = _script.equal_range(next);
            for (auto it = begin; it != end; ++it)
                it->second(*this);
            _script.erase(begin, end);
            _world.Step(_frameSeconds);
        }
    }

    // A press and release at a point: press in one frame, release in the next.
    void Click(Vector2 position, int button = 0)
    {
        MovePointer(position);
        Press(button);
        Step();
        Release(button);
        Step();
    }

    // Presses at from, moves in steps to to (one frame each), releases at to.
    void Drag(Vector2 from, Vector2 to, int steps = 8, int button = 0)
    {
        MovePointer(from);
        Press(button);
        Step();
        for (int i = 1; i <= steps; ++i) {
            MovePointer(from + (to - from) * (float(i) / float(steps)));
            Step();
        }
        Release(button);
        Step();
    }

private:
    World _world;
    float _frameSeconds;
    std::multimap<std::int64_t, std::function<void(Harness&)>> _script;
};

} // namespace qx5::test
