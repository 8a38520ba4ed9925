#include "model/qx5_events_manager.h"

namespace {
// The event stored under key, none when nobody ever subscribed to it.
template<class Map>
auto* Lookup(Map& map, typename Map::key_type key)
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

void QX5_EventsManager::StartListening(QX5EventTypes eventName, const Listener& listener)
{
    _eventDictionary[eventName].AddListener(listener);
}

void QX5_EventsManager::StartListening(QX5EventTypesBlock eventName, const BlockListener& listener)
{
    _eventDictionaryBlock[eventName].AddListener(listener);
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
    // std::map keeps nodes in place, so a listener that creates another event cannot move this one.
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
