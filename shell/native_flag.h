#pragma once
// A boolean that the Java side sets, possibly from another thread, and the main thread takes
// in its next frame. Atomic, so the hand-over is not a data race; copying a component copies
// only the value.
#include <atomic>

class NativeFlag {
public:
    NativeFlag() = default;
    NativeFlag(const NativeFlag& other) : _set(other.IsSet()) { }
    NativeFlag& operator=(const NativeFlag& other)
    {
        _set.store(other.IsSet());
        return *this;
    }

    void Set() { _set.store(true, std::memory_order_release); }
    void Clear() { _set.store(false, std::memory_order_release); }
    [[nodiscard]] bool IsSet() const { return _set.load(std::memory_order_acquire); }
    // Clears the flag; true when it was set.
    [[nodiscard]] bool Take() { return _set.exchange(false, std::memory_order_acq_rel); }

private:
    std::atomic<bool> _set { false };
};
