#pragma once
// WebviewEngine: the parental gate's web-view action lands here; this build opens nothing.
#include "engine/component.h"

class WebviewEngine : public qx5::Component {
public:
    QX5_COMPONENT(WebviewEngine)

    void OnFirstFrame() override { sInstance = this; }
    void openWebview() { }

    static qx5::Ref<WebviewEngine> sInstance;
};
