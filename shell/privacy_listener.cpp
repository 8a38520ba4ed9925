/*
 * Connects a consent component to the Java dialog manager: fetches the objects it lacks, registers
 * the listener, then asks for the dialog.
 */
#include "shell/privacy_listener.h"

PrivacyListenerProxy::PrivacyListenerProxy(std::shared_ptr<PrivacyConfirmListener> wrapped)
    : qx5::JavaProxy(kPrivacyListenerInterface)
    , listener(std::move(wrapped))
{
    AddMethod("onPrivacyConfirm", [this](std::span<const qx5::JavaValue>) {
        if (listener)
            listener->onPrivacyConfirm();
        return qx5::JavaValue {};
    });
}

void RequestPrivacyDialog(PrivacyBridgeObjects& objects, const std::function<std::shared_ptr<qx5::JavaProxy>()>& makeProxy)
{
    qx5::NativeBridge& bridge = qx5::NativeBridge::Current();
    if (objects.manager.IsNull()) {
        if (objects.activity.IsNull())
            objects.activity = bridge.CurrentActivity();
        qx5::JavaValue manager = bridge.CallStatic(kSplashDialogManagerClass, "getManager");
        // Any other result leaves the manager null, and the next request fetches it again.
        if (auto* object = std::get_if<qx5::JavaObject>(&manager))
            objects.manager = *object;
    }
    if (objects.listener.IsNull())
        objects.listener = bridge.MakeProxy(makeProxy());
    // Must come before showSplashDialog, which may confirm the listeners already set within the
    // call itself.
    bridge.Call(objects.manager, "setListener", { objects.listener });
    // Covers a caller that brought a manager but no activity, since the block above was skipped.
    if (objects.activity.IsNull())
        objects.activity = bridge.CurrentActivity();
    bridge.Call(objects.manager, "showSplashDialog", { objects.activity });
}
