/*
 * Plays the Java dialog manager on the desktop: three bridge handlers share one
 * DialogManagerState. setListener queues a listener; showSplashDialog either confirms the queue at
 * once or puts up the dialog, whose Confirm later does the same through onConfirm. Nothing here
 * stores the consent; that falls to the listener's side.
 */
#include "shell/privacy_dialog.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "shell/privacy_engine.h"
#include "shell/privacy_listener.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct DialogManagerState {
    qx5::DesktopBridge* bridge { nullptr };
    qx5::JavaObject manager;
    // Listeners set since the last confirmation, in the order set.
    std::vector<qx5::JavaObject> waiting;
    qx5::Ref<qx5::GameObject> shown;
};

void ConfirmWaiting(DialogManagerState& state)
{
    // The queue is emptied before the calls, so a listener set again from inside a callback waits
    // for the next confirmation and does not disturb this loop.
    const std::vector<qx5::JavaObject> listeners = std::exchange(state.waiting, {});
    for (qx5::JavaObject listener : listeners)
        state.bridge->CallProxy(listener, "onPrivacyConfirm");
}

// The dialog's tree at the top of the current world; none (logged) without a world or template.
qx5::GameObject* ShowDialog(const std::shared_ptr<DialogManagerState>& state)
{
    qx5::World* world = qx5::World::CurrentOrNone();
    const qx5::GameObject* prototype = qx5::Resources::Load(PrivacyDialog::kPath);
    if (!world || !prototype) {
        qx5::Log::Error(std::string("SplashDialogManager: cannot show the privacy dialog (no ") + (world ? "template" : "world") + ")");
        return nullptr;
    }
    qx5::GameObject& tree = qx5::Instantiate(*prototype);
    // The weak pointer keeps the dialog from extending the state's life: once the bridge's
    // handlers are gone, a click on Confirm calls nobody.
    if (auto* dialog = tree.GetComponentInChildren<PrivacyDialog>(qx5::IncludeInactive::Yes))
        dialog->onConfirm = [weak = std::weak_ptr<DialogManagerState>(state)] {
            if (auto live = weak.lock())
                ConfirmWaiting(*live);
        };
    return &tree;
}

qx5::JavaValue ShowSplashDialog(const std::shared_ptr<DialogManagerState>& state)
{
    if (PrivacyEngine::hasGranted()) {
        ConfirmWaiting(*state);
        return {};
    }
    // A failed ShowDialog leaves shown empty, so a later request tries again.
    if (!state->shown)
        state->shown.Reset(ShowDialog(state));
    return {};
}

} // namespace

void PrivacyDialog::Confirm()
{
    // The component may sit below the canvas, so the climb to the top takes down the whole tree
    // and not just this object.
    qx5::GameObject* top = &Owner();
    while (top->Parent())
        top = top->Parent();
    qx5::Destroy(*top);
    // A destroyed object lasts until the end of the frame, so onConfirm can still be read here.
    if (onConfirm)
        onConfirm();
}

void RegisterShellDesktopHandlers(qx5::DesktopBridge& bridge)
{
    auto state = std::make_shared<DialogManagerState>();
    state->bridge = &bridge;
    bridge.Register(kSplashDialogManagerClass, "getManager", [state](qx5::DesktopBridge& self, const qx5::JavaCall&) {
        if (state->manager.IsNull())
            state->manager = self.MakeObject(kSplashDialogManagerClass);
        return qx5::JavaValue(state->manager);
    });
    bridge.Register(kSplashDialogManagerClass, "setListener", [state](qx5::DesktopBridge&, const qx5::JavaCall& call) {
        const auto* listener = call.args.empty() ? nullptr : std::get_if<qx5::JavaObject>(&call.args[0]);
        // A listener already queued is not added twice, so one confirmation calls it once.
        if (listener && !listener->IsNull() && std::ranges::find(state->waiting, *listener) == state->waiting.end())
            state->waiting.push_back(*listener);
        return qx5::JavaValue {};
    });
    bridge.Register(kSplashDialogManagerClass, "showSplashDialog",
        [state](qx5::DesktopBridge&, const qx5::JavaCall&) { return ShowSplashDialog(state); });
}
