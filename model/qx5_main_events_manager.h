#pragma once
// QX5_MainEventsManager: holds the one shared bus. The bus is static and outlives the scene
// that made it; it exists as soon as anything asks for it, with or without this component.
#include "engine/component.h"
#include "model/qx5_events_manager.h"

#include <memory>

class QX5_MainEventsManager : public qx5::Component {
public:
    QX5_COMPONENT(QX5_MainEventsManager)

    // The shared bus, created at the first request and never replaced.
    [[nodiscard]] static QX5_EventsManager& Instance();
    // Creates the shared bus if there is none.
    static void Init();

protected:
    void OnCreated() override { Init(); }

private:
    static std::unique_ptr<QX5_EventsManager> _instance;
};
