/*
 * Routes each call to one event in the table of its enumeration family, so equal numbers in the
 * two families never meet. Subscribing makes the event on first use; unsubscribing, triggering and
 * inspecting only look it up and accept finding none.
 */
#include "model/qx5_events_manager.h"

void QX5_EventsManager::StartListening(QX5EventTypes eventName, const Listener& listener)
{
    _eventDictionary.Get(eventName).AddListener(listener);
}

void QX5_EventsManager::StartListening(QX5EventTypesBlock eventName, const BlockListener& listener)
{
    _eventDictionaryBlock.Get(eventName).AddListener(listener);
}

void QX5_EventsManager::StopListening(QX5EventTypes eventName, const Listener& listener)
{
    // Find instead of Get, so stopping a listener nobody registered does not create an event.
    if (auto* event = _eventDictionary.Find(eventName))
        event->RemoveListener(listener);
}

void QX5_EventsManager::StopListening(QX5EventTypesBlock eventName, const BlockListener& listener)
{
    if (auto* event = _eventDictionaryBlock.Find(eventName))
        event->RemoveListener(listener);
}

void QX5_EventsManager::TriggerEvent(QX5EventTypes eventName)
{
    // Events stay in place, so a listener that makes another event cannot move this one.
    if (auto* event = _eventDictionary.Find(eventName))
        event->Invoke();
}

void QX5_EventsManager::TriggerEvent(QX5EventTypesBlock eventName, I_QX5_Block* block)
{
    // A null block reaches the listeners as it is.
    if (auto* event = _eventDictionaryBlock.Find(eventName))
        event->Invoke(block);
}

const QX5_GlobalEvent* QX5_EventsManager::FindEvent(QX5EventTypes eventName) const
{
    return _eventDictionary.Find(eventName);
}

const QX5_Event* QX5_EventsManager::FindEvent(QX5EventTypesBlock eventName) const
{
    // The pointer stays valid as long as this manager, since events are never taken out of the
    // table.
    return _eventDictionaryBlock.Find(eventName);
}
