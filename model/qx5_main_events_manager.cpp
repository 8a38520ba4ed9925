/*
 * Makes one bus on demand; a repeated Init keeps it, and with it the existing subscriptions.
 */
#include "model/qx5_main_events_manager.h"

std::unique_ptr<QX5_EventsManager> QX5_MainEventsManager::_instance;

QX5_EventsManager& QX5_MainEventsManager::Instance()
{
    Init();
    return *_instance;
}

void QX5_MainEventsManager::Init()
{
    if (!_instance)
        _instance = std::make_unique<QX5_EventsManager>();
}
