#pragma once
// ShareEngine: the media share as one call, for buttons anywhere in the UI.
#include "engine/component.h"

class ShareEngine : public qx5::Component {
public:
    QX5_COMPONENT(ShareEngine)

    // The media share of the first GeneralSharing in the scene; nothing without one.
    static void ShareScreenShot();
};
