#pragma once
// QX5_EventsManager: the process-wide bus on which editor and runtime meet (drags, drops,
// Play, Stop, variable changes, stack runs).
//
// A listener is a target object and one of its operations; its identity is that pair, so a
// subscriber unsubscribes with a fresh listener built from the same `this` and `&Class::Method`:
//
//     bus.StartListening(QX5EventTypes::OnDrag, this, &QX5_Block::OnDragHandler);
//     bus.StopListening(QX5EventTypes::OnDrag, this, &QX5_Block::OnDragHandler);
//
// Dispatch walks a snapshot of the listeners: subscriptions and unsubscriptions made by a
// listener take effect from the next dispatch. A listener whose target (an engine object) has
// been deleted is skipped. Nothing is caught: a failure in a listener ends that dispatch.
#include "engine/ref.h"
#include "model/qx5_event_types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

class I_QX5_Block;

namespace qx5_detail {
template<class Method>
struct MethodTraits;
template<class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
};
template<class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> {
    using Class = C;
};
template<class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> {
    using Class = const C;
};
template<class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> {
    using Class = const C;
};
} // namespace qx5_detail

// What makes two listeners the same: the target's address, the operation and its thunk.
struct QX5_ListenerIdentity {
    void* object { nullptr };
    const void* thunk { nullptr };
    std::uintptr_t method[2] {};
    bool operator==(const QX5_ListenerIdentity&) const = default;
};

struct QX5_ListenerIdentityHash {
    std::size_t operator()(const QX5_ListenerIdentity& id) const noexcept
    {
        std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(id.object)) * 0x9E3779B97F4A7C15ull;
        h ^= (std::uint64_t(reinterpret_cast<std::uintptr_t>(id.thunk)) + (h << 6) + (h >> 2));
        h ^= (std::uint64_t(id.method[0]) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
        h ^= (std::uint64_t(id.method[1]) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
        return std::size_t(h ^ (h >> 29));
    }
};

// A (target, operation) pair taking Args. Trivially copyable, so a dispatch snapshot is a copy
// of plain bytes.
template<class... Args>
class QX5_Listener {
public:
    template<class Target, class Method>
    QX5_Listener(Target* target, Method method)
    {
        using Class = typename qx5_detail::MethodTraits<Method>::Class;
        static_assert(std::is_convertible_v<Target*, Class*>, "the target must be an object of the operation's class");
        static_assert(std::is_invocable_v<Method, Class*, Args...>, "the operation must take the event's arguments");
        static_assert(sizeof(Method) <= sizeof(_method), "member function pointer larger than expected");
        Class* object = target;
        // Identity uses the address of the operation's class part, so a target seen through
        // different base types still matches itself.
        _object = const_cast<void*>(static_cast<const volatile void*>(object));
        std::memcpy(_method, &method, sizeof(Method));
        _thunk = &Call<Class, Method>;
        TrackLifetime(target);
    }

    // Same target and same operation.
    [[nodiscard]] bool SameAs(const QX5_Listener& other) const
    {
        return _object == other._object && _thunk == other._thunk && std::memcmp(_method, other._method, sizeof(_method)) == 0;
    }
    [[nodiscard]] QX5_ListenerIdentity Identity() const
    {
        QX5_ListenerIdentity id { _object, reinterpret_cast<const void*>(_thunk) };
        std::memcpy(id.method, _method, sizeof(_method));
        return id;
    }
    // False once the target, an engine object, has been deleted; targets that are not engine
    // objects are taken as alive.
    [[nodiscard]] bool TargetAlive() const { return !_tracked || qx5::IsAlive(_handleIndex, _handleGeneration); }

    void operator()(Args... args) const { _thunk(_object, _method, args...); }

private:
    using Thunk = void (*)(void* object, const unsigned char* method, Args... args);

    template<class Class, class Method>
    static void Call(void* object, const unsigned char* method, Args... args)
    {
        Method m;
        std::memcpy(&m, method, sizeof(Method));
        (static_cast<Class*>(object)->*m)(args...);
    }

    template<class Target>
    void TrackLifetime(Target* target)
    {
        const qx5::EngineObject* engineObject = nullptr;
        if constexpr (std::is_base_of_v<qx5::EngineObject, Target>)
            engineObject = target;
        else if constexpr (std::is_polymorphic_v<Target>)
            engineObject = dynamic_cast<const qx5::EngineObject*>(target);
        if (!engineObject)
            return;
        _tracked = true;
        _handleIndex = engineObject->HandleIndex();
        _handleGeneration = engineObject->HandleGeneration();
    }

    void* _object { nullptr };
    Thunk _thunk { nullptr };
    alignas(void*) unsigned char _method[2 * sizeof(void*)] {};
    std::uint32_t _handleIndex { 0 };
    std::uint32_t _handleGeneration { 0 };
    bool _tracked { false };
};

// An ordered list of listeners taking Args.
//
// Thousands of blocks subscribe and unsubscribe while a program loads or is cleared, so neither
// may walk the list: an index by identity finds a listener's registrations, a removal only marks
// them, and the marked and dead entries are compacted away once they make up half the list.
// The index is an open-addressing table of positions in the list (4 bytes a slot, no node per
// registration). It serves removals only, so it is brought up to date at the next removal: new
// entries join it then, and after a compaction (which moves the entries) it is built afresh. A
// program that loads subscribes thousands of times and may never unsubscribe.
template<class... Args>
class QX5_EventOf {
public:
    using Listener = QX5_Listener<Args...>;

    // Appends the listener. Registrations of deleted targets are dropped (in batches): they are
    // never called again, and subscribers that are destroyed without unsubscribing would pile up.
    void AddListener(const Listener& listener)
    {
        if (_entries.size() >= kMinCompaction && _entries.size() >= 2 * _liveAfterCompaction) {
            if (MayHoldStaleEntries())
                Compact();
            else
                _liveAfterCompaction = _entries.size();
        }
        _entries.emplace_back(listener);
        ++_registered;
    }
    // Removes every registration with the listener's target and operation.
    void RemoveListener(const Listener& listener)
    {
        if (_entries.empty())
            return;
        IndexNewEntries();
        const QX5_ListenerIdentity identity = listener.Identity();
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = QX5_ListenerIdentityHash {}(identity) & mask; _slots[i] != kEmpty; i = (i + 1) & mask) {
            if (_slots[i] == kRemoved)
                continue;
            Entry& entry = _entries[_slots[i] - 1];
            if (!(entry.listener().Identity() == identity))
                continue;
            if (!entry.removed) {
                entry.removed = true;
                --_registered;
            }
            _slots[i] = kRemoved;
        }
    }
    // Calls the listeners in subscription order, over a snapshot taken now.
    void Invoke(Args... args) const
    {
        if (_registered == 0)
            return;
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot)
            if (!entry.removed && entry.listener().TargetAlive()) // checked per call: an earlier listener may delete it
                entry.listener()(args...);
    }
    // Registrations whose target is alive.
    [[nodiscard]] std::size_t ListenerCount() const
    {
        return std::size_t(std::count_if(_entries.begin(), _entries.end(),
            [](const Entry& entry) { return !entry.removed && entry.listener().TargetAlive(); }));
    }

private:
    static constexpr std::size_t kMinCompaction = 32;
    // Slot values: 0 is empty, kRemoved a deleted slot (probing goes on past it), otherwise the
    // entry's position plus one.
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kRemoved = ~std::uint32_t(0);

    // A registration: the listener, and whether it was removed. Deriving lets the mark sit in
    // the listener's tail padding, so an entry is no larger than the listener.
    struct Entry : Listener {
        explicit Entry(const Listener& registered) : Listener(registered) { }
        const Listener& listener() const { return *this; }
        bool removed { false };
    };
    static_assert(sizeof(Entry) == sizeof(Listener), "the removal mark should fit the listener's padding");

    void IndexEntry(std::uint32_t position)
    {
        const std::size_t mask = _slots.size() - 1;
        std::size_t i = QX5_ListenerIdentityHash {}(_entries[position].listener().Identity()) & mask;
        while (_slots[i] != kEmpty && _slots[i] != kRemoved)
            i = (i + 1) & mask;
        if (_slots[i] == kEmpty)
            ++_slotsFilled;
        _slots[i] = position + 1;
    }

    // Entries appended since the index was last brought up to date join it (none of them can be
    // removed yet: removing indexes first).
    void IndexNewEntries()
    {
        std::size_t added = _entries.size() - _indexedEntries;
        if (added == 0)
            return;
        if ((_slotsFilled + added) * 2 > _slots.size()) {
            RebuildIndex();
            return;
        }
        for (std::size_t position = _indexedEntries; position < _entries.size(); ++position)
            IndexEntry(std::uint32_t(position));
        _indexedEntries = _entries.size();
    }

    // Indexes every entry not removed, in a table at most a quarter full.
    void RebuildIndex()
    {
        std::size_t indexed = 0;
        for (const Entry& entry : _entries)
            indexed += entry.removed ? 0 : 1;
        std::size_t size = 16;
        while (size < 4 * indexed)
            size *= 2;
        _slots.assign(size, kEmpty);
        _slotsFilled = 0;
        for (std::size_t position = 0; position < _entries.size(); ++position)
            if (!_entries[position].removed)
                IndexEntry(std::uint32_t(position));
        _indexedEntries = _entries.size();
    }

    // Whether a compaction could drop anything: an entry was removed, or an engine object was
    // deleted since the last compaction (every target was alive when it subscribed). While a
    // program loads, lists only grow, and a pass that finds nothing is all a compaction would be.
    [[nodiscard]] bool MayHoldStaleEntries() const
    {
        return _registered != _entries.size() || _releasesAtCompaction != qx5::detail::gHandleReleaseCount;
    }

    void Compact()
    {
        _releasesAtCompaction = qx5::detail::gHandleReleaseCount;
        std::erase_if(_entries, [this](const Entry& entry) {
            if (entry.removed)
                return true;
            if (entry.listener().TargetAlive())
                return false;
            --_registered;
            return true;
        });
        _liveAfterCompaction = _entries.size();
        // Positions moved: the next removal indexes the list afresh.
        _slots.clear();
        _slotsFilled = 0;
        _indexedEntries = 0;
    }

    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _slots;
    std::size_t _slotsFilled { 0 }; // slots not empty, removed ones included
    std::size_t _indexedEntries { 0 }; // entries before this position are in the index
    std::size_t _registered { 0 }; // entries not removed (their targets may be dead)
    std::size_t _liveAfterCompaction { 0 };
    // Engine objects deleted (qx5::detail::gHandleReleaseCount) as of the last compaction.
    std::uint64_t _releasesAtCompaction { qx5::detail::gHandleReleaseCount };
};

// A global event: no argument.
using QX5_GlobalEvent = QX5_EventOf<>;
// A block event: listeners take the block (none is allowed).
using QX5_Event = QX5_EventOf<I_QX5_Block*>;

// The events of one family by type: types of the family's enumeration sit in a table indexed by
// their number, so the look-up made for every subscription is one load; other numbers (none
// today) are kept by key. An event stays where it was made, as a listener may make another.
template<class Key, class Event, std::size_t Count>
class QX5_EventTable {
public:
    // The event of key, made on first use.
    Event& Get(Key key)
    {
        std::size_t slot = Slot(key);
        std::unique_ptr<Event>& event = slot < Count ? _inTable[slot] : _others[key];
        if (!event)
            event = std::make_unique<Event>();
        return *event;
    }
    // The event of key, none until it was first used.
    [[nodiscard]] Event* Find(Key key) const
    {
        if (std::size_t slot = Slot(key); slot < Count)
            return _inTable[slot].get();
        auto found = _others.find(key);
        return found == _others.end() ? nullptr : found->second.get();
    }

private:
    // A negative number turns into a slot past the table.
    static std::size_t Slot(Key key) { return std::size_t(std::make_unsigned_t<std::underlying_type_t<Key>>(key)); }

    std::array<std::unique_ptr<Event>, Count> _inTable {};
    std::map<Key, std::unique_ptr<Event>> _others;
};

class QX5_EventsManager {
public:
    using Listener = QX5_Listener<>;
    using BlockListener = QX5_Listener<I_QX5_Block*>;

    QX5_EventsManager() = default;
    QX5_EventsManager(const QX5_EventsManager&) = delete;
    QX5_EventsManager& operator=(const QX5_EventsManager&) = delete;

    // Appends the listener; the event is created on first subscription and kept for good.
    void StartListening(QX5EventTypes eventName, const Listener& listener);
    void StartListening(QX5EventTypesBlock eventName, const BlockListener& listener);
    // Removes every registration of the listener's target and operation; unknown events and
    // listeners are ignored.
    void StopListening(QX5EventTypes eventName, const Listener& listener);
    void StopListening(QX5EventTypesBlock eventName, const BlockListener& listener);
    // Calls the listeners in subscription order; does nothing when nobody ever subscribed.
    void TriggerEvent(QX5EventTypes eventName);
    void TriggerEvent(QX5EventTypesBlock eventName, I_QX5_Block* block);

    template<class Target, class Method>
    void StartListening(QX5EventTypes eventName, Target* target, Method method) { StartListening(eventName, Listener(target, method)); }
    template<class Target, class Method>
    void StartListening(QX5EventTypesBlock eventName, Target* target, Method method) { StartListening(eventName, BlockListener(target, method)); }
    template<class Target, class Method>
    void StopListening(QX5EventTypes eventName, Target* target, Method method) { StopListening(eventName, Listener(target, method)); }
    template<class Target, class Method>
    void StopListening(QX5EventTypesBlock eventName, Target* target, Method method) { StopListening(eventName, BlockListener(target, method)); }

    // The event of a type, none until its first subscription (for inspection).
    [[nodiscard]] const QX5_GlobalEvent* FindEvent(QX5EventTypes eventName) const;
    [[nodiscard]] const QX5_Event* FindEvent(QX5EventTypesBlock eventName) const;

private:
    QX5_EventTable<QX5EventTypes, QX5_GlobalEvent, std::size_t(QX5EventTypes::OnBlocksStackArrayUpdate) + 1> _eventDictionary;
    QX5_EventTable<QX5EventTypesBlock, QX5_Event, std::size_t(QX5EventTypesBlock::OnStackExecutionEnd) + 1> _eventDictionaryBlock;
};
