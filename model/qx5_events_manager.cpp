#include "model/qx5_events_manager.h"

#include "engine/failure.h"

#include <string>

namespace {
// The event stored under key, none when nobody ever subscribed to it.
template<class Table, class Key>
auto* Lookup(Table& table, Key key)
{
    auto index = std::size_t(key);
    decltype(&*table[0]) none = nullptr;
    return index < table.size() && table[index] ? &*table[index] : none;
}

// The event stored under key, made on the first subscription.
template<class Table, class Key>
auto& Created(Table& table, Key key)
{
    auto index = std::size_t(key);
    if (index >= table.size())
        throw qx5::IndexOutOfRange("event number " + std::to_string(int(key)) + " is not declared in its family");
    if (!table[index])
        table[index].emplace();
    return *table[index];
}
} // namespace

void QX5_EventsManager::StartListening(QX5EventTypes eventName, const Listener& listener)
{
    Created(_eventDictionary, eventName).AddListener(listener);
}

void QX5_EventsManager::StartListening(QX5EventTypesBlock eventName, const BlockListener& listener)
{
    Created(_eventDictionaryBlock, eventName).AddListener(listener);
}

void QX5_EventsManager::StopListening(QX5EventTypes eventName, const Listener& listener)
{
    if (auto* event = Lookup(_eventDictionary, eventName))
        event->RemoveListener(listener);
}

void QX5_EventsManager::StopListening(QX5EventTypesBlock eventName, const BlockListener& listener)
{
    if (auto* event = Lookup(_eventDictionaryBlock, eventName))
        event->RemoveListener(listener);
}

void QX5_EventsManager::TriggerEvent(QX5EventTypes eventName)
{
    if (auto* event = Lookup(_eventDictionary, eventName))
        event->Invoke();
}

void QX5_EventsManager::TriggerEvent(QX5EventTypesBlock eventName, I_QX5_Block* block)
{
    if (auto* event = Lookup(_eventDictionaryBlock, eventName))
        event->Invoke(block);
}

const QX5_GlobalEvent* QX5_EventsManager::FindEvent(QX5EventTypes eventName) const
{
    return Lookup(_eventDictionary, eventName);
}

const QX5_Event* QX5_EventsManager::FindEvent(QX5EventTypesBlock eventName) const
{
    return Lookup(_eventDictionaryBlock, eventName);
}
