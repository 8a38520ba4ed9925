#pragma once
// PromoteBtnCallBack: handlers for promotion images elsewhere in the UI.
#include "engine/component.h"

class PromoteBtnCallBack : public qx5::Component {
public:
    QX5_COMPONENT(PromoteBtnCallBack)

    // Opens the registered promotion engine's store link.
    void OnPromoteImageClick();
    void OnPromoteCloseClick() { }
};
