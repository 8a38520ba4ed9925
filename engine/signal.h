#pragma once
// A small typed signal for widget events (end of edit, value changed, click).
// Listeners are not copied with a widget: a copied tree wires its own listeners when created.
#include <functional>
#include <utility>
#include <vector>

namespace qx5 {

template<class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) { }
    Signal& operator=(const Signal&) { return *this; }

    // Returns an id for Remove.
    int Add(Listener listener)
    {
        _listeners.emplace_back(_nextId, std::move(listener));
        return _nextId++;
    }
    void Remove(int id) { std::erase_if(_listeners, [id](auto& entry) { return entry.first == id; }); }
    void RemoveAll() { _listeners.clear(); }
    [[nodiscard]] bool Empty() const { return _listeners.empty(); }

    // Listeners added or removed while it runs take effect from the next call.
    void Invoke(Args... args) const
    {
        if (_listeners.empty())
            return;
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners)
            listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId { 1 };
};

} // namespace qx5
