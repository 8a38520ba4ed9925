#pragma once
// The main scene's component, and the small scene components of the chain.
//   MainScene       first frame: Velkor::initUmeng, then the ad SDK's start (PangolinAd.initSDK);
//                   its start button loads "QX5SampleScene"
//   QX5SampleScene  the programming scene's shell component; it does nothing
//   Demo            a stand-alone demo scene pair ("Level", "Demo"); analytics 2 s after start
#include "engine/component.h"

class MainScene : public qx5::Component {
public:
    QX5_COMPONENT(MainScene)

    void OnFirstFrame() override;

    void onStartClick();
};

class QX5SampleScene : public qx5::Component {
public:
    QX5_COMPONENT(QX5SampleScene)
};

class Demo : public qx5::Component {
public:
    QX5_COMPONENT(Demo)

    void OnFirstFrame() override;

    static constexpr float kUmengDelaySeconds = 2;

    // Logs "Demo init umeng" and starts the analytics SDK.
    void initUmeng();
    void OnStartBtn();
    void OnBackBtn();
};
