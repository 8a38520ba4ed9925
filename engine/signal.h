#pragma once
// A small typed signal for widget events (end of edit, value changed, click).
// Listeners are not copied with a widget: a copied tree wires its own listeners when created.
#include <array>
#include <cstdint>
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
        if (_more.empty() && _inlineCount < kInline) {
            _inline[_inlineCount++] = { _nextId, std::move(listener) };
        } else {
            Spill();
            _more.push_back({ _nextId, std::move(listener) });
        }
        return _nextId++;
    }
    void Remove(int id)
    {
        if (!_more.empty()) {
            std::erase_if(_more, [id](const Entry& entry) { return entry.id == id; });
            return;
        }
        for (std::uint8_t i = 0; i < _inlineCount; ++i) {
            if (_inline[i].id != id)
                continue;
            for (std::uint8_t j = i + 1; j < _inlineCount; ++j)
                _inline[j - 1] = std::move(_inline[j]);
            _inline[--_inlineCount] = {};
            return;
        }
    }
    void RemoveAll()
    {
        _more.clear();
        RemoveInline();
    }
    [[nodiscard]] bool Empty() const { return _inlineCount == 0 && _more.empty(); }

    // Listeners added or removed while it runs take effect from the next call. It calls copies,
    // so a listener may also destroy the signal's owner.
    void Invoke(Args... args) const
    {
        if (!_more.empty()) {
            auto listeners = _more;
            for (auto& entry : listeners)
                entry.listener(args...);
            return;
        }
        std::uint8_t count = _inlineCount;
        if (count == 0)
            return;
        // Copies on the stack: a listener of a few captured pointers copies without allocating.
        std::array<Listener, kInline> listeners;
        for (std::uint8_t i = 0; i < count; ++i)
            listeners[i] = _inline[i].listener;
        for (std::uint8_t i = 0; i < count; ++i)
            listeners[i](args...);
    }

private:
    struct Entry {
        int id { 0 };
        Listener listener;
    };
    // Room for the one listener most widgets have; more move everything to the heap list.
    static constexpr std::uint8_t kInline = 1;

    // Moves the inline listeners to the front of the heap list, keeping their order.
    void Spill()
    {
        if (!_more.empty() || _inlineCount == 0)
            return;
        _more.reserve(_inlineCount + 1);
        for (std::uint8_t i = 0; i < _inlineCount; ++i)
            _more.push_back(std::move(_inline[i]));
        RemoveInline();
    }
    void RemoveInline()
    {
        for (std::uint8_t i = 0; i < _inlineCount; ++i)
            _inline[i] = {};
        _inlineCount = 0;
    }

    // Either the inline listeners or the heap list holds them all (in the order added).
    std::array<Entry, kInline> _inline {};
    std::vector<Entry> _more;
    int _nextId { 1 };
    std::uint8_t _inlineCount { 0 };
};

} // namespace qx5
