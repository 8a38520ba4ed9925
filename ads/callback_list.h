#pragma once
// CallbackList: the ad code's static callback lists. Like the shell's, a list starts with a no-op
// entry, so invoking it before anyone subscribed is harmless; subscribers are kept by target.
#include <functional>
#include <utility>
#include <vector>

template<class... Args>
class CallbackList {
public:
    using Method = std::function<void(Args...)>;

    CallbackList() { _entries.push_back({ nullptr, [](Args...) { } }); }

    void Subscribe(const void* target, Method method) { _entries.push_back({ target, std::move(method) }); }
    // Removes every entry of the target.
    void Unsubscribe(const void* target)
    {
        std::erase_if(_entries, [target](const Entry& entry) { return entry.target && entry.target == target; });
    }
    // Calls the entries in subscription order, over a copy, so a method may (un)subscribe.
    void Invoke(Args... args) const
    {
        auto entries = _entries;
        for (const auto& entry : entries)
            entry.method(args...);
    }
    // Subscribers beyond the no-op entry.
    [[nodiscard]] std::size_t SubscriberCount() const { return _entries.size() - 1; }
    // Back to the no-op entry alone (tests).
    void Clear() { _entries.resize(1); }

private:
    struct Entry {
        const void* target;
        Method method;
    };
    std::vector<Entry> _entries;
};
