#pragma once
// QX5_UI_PanelCancel: the full-screen transparent panel behind an open context menu. A press on
// it closes the menu; being in front, it keeps the press from what lies behind.
#include "engine/component.h"
#include "ui/event_interfaces.h"

class QX5_UI_PanelCancel : public qx5::Component, public qx5::IPointerDownHandler {
public:
    QX5_COMPONENT(QX5_UI_PanelCancel)

    void OnPointerDown(qx5::PointerEventData& data) override;
};
