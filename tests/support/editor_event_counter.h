#pragma once
// Counts the editor's two bus events, OnDrag and OnPointerUpEnd, for tests that drive drags.
#include "engine/component.h"
#include "model/qx5_event_types.h"
#include "model/qx5_main_events_manager.h"

namespace qx5::test {

// Counts the editor's two bus events.
class EventCounter : public Component {
public:
    QX5_COMPONENT(EventCounter)
    void OnFirstFrame() override
    {
        auto& bus = QX5_MainEventsManager::Instance();
        bus.StartListening(QX5EventTypes::OnDrag, this, &EventCounter::CountDrag);
        bus.StartListening(QX5EventTypes::OnPointerUpEnd, this, &EventCounter::CountUpEnd);
    }
    void OnDisabled() override
    {
        auto& bus = QX5_MainEventsManager::Instance();
        bus.StopListening(QX5EventTypes::OnDrag, this, &EventCounter::CountDrag);
        bus.StopListening(QX5EventTypes::OnPointerUpEnd, this, &EventCounter::CountUpEnd);
    }
    void CountDrag() { ++drags; }
    void CountUpEnd() { ++upEnds; }
    int drags { 0 };
    int upEnds { 0 };
};

} // namespace qx5::test
