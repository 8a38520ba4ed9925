#pragma once
// PrivacyDialog: the desktop's consent dialog inside the window, shown by the desktop dialog
// manager ("com.bytedance.android.SplashDialogManager"). Its look is the template at kPath (a
// canvas tree whose object "PrivacyDialog" carries this component and a button "Confirm").
#include "engine/component.h"

#include <functional>

namespace qx5 {
class DesktopBridge;
}

class PrivacyDialog : public qx5::Component {
public:
    QX5_COMPONENT(PrivacyDialog)

    static constexpr const char* kPath = "Velkor/Prefabs/UI/PrivacyDialog";

    // The confirm button: the dialog's tree is destroyed, then onConfirm runs.
    void Confirm();

    std::function<void()> onConfirm;
};

// Serves the Java classes of the consent flow on the desktop:
//   SplashDialogManager.getManager()       one manager object per bridge
//   manager.setListener(listener)          the listener waits for the next confirmation
//   manager.showSplashDialog(activity)     once "PrivacyGranted" is stored: every waiting listener
//                                          is confirmed at once; otherwise the dialog is shown in
//                                          the current world (one at a time) and its button
//                                          confirms them
// A confirmation calls "onPrivacyConfirm" on each waiting "com.zelt.lib.PrivacyListener" proxy.
void RegisterShellDesktopHandlers(qx5::DesktopBridge& bridge);
