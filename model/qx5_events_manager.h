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

#include <cstdint>
#include <cstring>
#include <map>
#include <type_traits>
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
template<class... Args>
class QX5_EventOf {
public:
    using Listener = QX5_Listener<Args...>;

    // Appends the listener. Registrations of deleted targets are dropped here: they are never
    // called again, and subscribers that are destroyed without unsubscribing would pile up.
    void AddListener(const Listener& listener)
    {
        std::erase_if(_listeners, [](const Listener& entry) { return !entry.TargetAlive(); });
        _listeners.push_back(listener);
    }
    // Removes every registration with the listener's target and operation.
    void RemoveListener(const Listener& listener)
    {
        std::erase_if(_listeners, [&](const Listener& entry) { return entry.SameAs(listener); });
    }
    // Calls the listeners in subscription order, over a snapshot taken now.
    void Invoke(Args... args) const
    {
        if (_listeners.empty())
            return;
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& listener : snapshot)
            if (listener.TargetAlive()) // checked per call: an earlier listener may delete it
                listener(args...);
    }
    [[nodiscard]] std::size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<Listener> _listeners;
};

// A global event: no argument.
using QX5_GlobalEvent = QX5_EventOf<>;
// A block event: listeners take the block (none is allowed).
using QX5_Event = QX5_EventOf<I_QX5_Block*>;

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
    std::map<QX5EventTypes, QX5_GlobalEvent> _eventDictionary;
    std::map<QX5EventTypesBlock, QX5_Event> _eventDictionaryBlock;
};
