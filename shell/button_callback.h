#pragma once
// ButtonCallback: handlers that the shell's screens bind their buttons to. The social links
// open through the system's URL handler; the main scene puts them behind the parental gate.
#include "engine/component.h"

class ButtonCallback : public qx5::Component {
public:
    QX5_COMPONENT(ButtonCallback)

    // Open urlFb, urlTw and urlGp of Velkor::sInstance (an empty link opens nothing, logged).
    void OnFacebookBtn();
    void OnTwitterBtn();
    void OnGoogleBtn();
    // Ad buttons of other builds; nothing here.
    void OnShowVungleBtn() { }
    void OnShowAdmobReward() { }
    void OnShowAdmobBanner() { }
    void OnRequestAdmobInterstitial() { }
    void OnShowAdmobInterstitial() { }
};
