#pragma once
// A callback list with no arguments, keyed by (target, method) like a delegate. It starts with
// a no-op entry, so invoking it with no subscribers is harmless. Invoke walks a copy, so a
// subscriber may subscribe or unsubscribe while it runs, effective from the next invocation.
#include <functional>
#include <vector>

class MulticastCallback {
public:
    MulticastCallback();

    // Adds an entry at the end; the target names it for Unsubscribe.
    void Subscribe(const void* target, std::function<void()> method);
    // Removes every entry of the target; the no-op entry stays.
    void Unsubscribe(const void* target);
    // Calls the entries in subscription order.
    void Invoke() const;
    // Entries, the no-op one included.
    [[nodiscard]] std::size_t Count() const { return _entries.size(); }
    // Back to the no-op entry alone (tests).
    void Reset();

private:
    struct Entry {
        const void* target;
        std::function<void()> method;
    };
    std::vector<Entry> _entries;
};
