/*
 * Builds the shell's canvas and panel and places template instances on that panel. The icon and
 * the dialog both go through PlaceOnPanel, and their setup methods first call setupCanvas when the
 * panel reference is empty, so they also work after a scene change has taken the panel away.
 */
#include "shell/ui_engine.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "ui/event_system.h"
#include "ui/ui_builder.h"

namespace {

// From the instance's own size (w, h): anchored position (-w/2, h/2), then, for the panel and
// the dialog, both offsets zero, so it fills its anchors.
void Place(qx5::GameObject& object, bool stretch)
{
    qx5::RectTransform* rect = qx5::RectTransform::Of(object);
    if (!rect)
        return;
    const qx5::Vector2 size = rect->Size();
    // A 200 x 100 instance goes to (-100, 50).
    rect->SetAnchoredPosition({ -size.x / 2, size.y / 2 });
    if (stretch) {
        rect->SetOffsetMin({ 0, 0 });
        rect->SetOffsetMax({ 0, 0 });
    }
}

} // namespace

void UIEngine::OnFirstFrame()
{
    sInstance.Reset(this);
    setupCanvas();
}

void UIEngine::setupCanvas()
{
    qx5::World& world = *Owner().GetWorld();
    // Inactive event systems count too, so a switched-off one does not get a second beside it.
    if (!world.FindObjectOfType<qx5::EventSystem>(qx5::IncludeInactive::Yes))
        qx5::MakeEventSystem(world);
    qx5::Canvas& made = qx5::MakeCanvas(world, { .name = "Canvas", .sortOrder = kCanvasSortOrder });
    canvas.Reset(&made);
    const qx5::GameObject* panel = qx5::Resources::Load(kPanelPath);
    if (!panel) {
        qx5::Log::Warning(std::string("UIEngine: no template at \"") + kPanelPath + "\"");
        return;
    }
    qx5::GameObject& instance = qx5::Instantiate(*panel, &made.Owner());
    mPanel.Reset(&instance);
    Place(instance, true);
}

qx5::GameObject* UIEngine::PlaceOnPanel(const char* path, bool stretch)
{
    const qx5::GameObject* prototype = qx5::Resources::Load(path);
    // The panel can still be empty after setupCanvas, when its own template was not found.
    if (!prototype || !mPanel) {
        qx5::Log::Warning(std::string("UIEngine: cannot place \"") + path + "\"");
        return nullptr;
    }
    qx5::GameObject& instance = qx5::Instantiate(*prototype, mPanel.Get());
    Place(instance, stretch);
    return &instance;
}

void UIEngine::setupRightIcon()
{
    if (!mPanel)
        setupCanvas();
    PlaceOnPanel(kPromoteIconPath, false);
}

qx5::GameObject* UIEngine::setupRateDialog()
{
    if (qx5::GameObject* dialog = mRateDlg.Get())
        return dialog;
    if (!mPanel)
        setupCanvas();
    // A failed placement leaves the reference empty, so the next call tries again.
    mRateDlg.Reset(PlaceOnPanel(kRateDialogPath, true));
    return mRateDlg.Get();
}
