/*
 * Keeps a text label on the stage in step with the variable store. Checkbox changes reach
 * SetShown, which edits an ordered list of panel references. That call and the two store events
 * all end in Refresh, which rebuilds the whole text from the list instead of patching single
 * lines. The two components meet only through the static instance, so a tick made while no monitor
 * is registered has no effect.
 */
#include "studio/stage_variable_monitor.h"

#include "engine/game_object.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/qx5_main_events_manager.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"
#include "ui/ui_builder.h"

#include <algorithm>

using namespace qx5;

qx5::Ref<StageVariableMonitor> StageVariableMonitor::instance;

void StageVariableMonitor::OnFirstFrame()
{
    instance.Reset(this);
    GameObject* frame = Owner().Find("Stage/Stage3D");
    GameObject& parent = frame ? *frame : Owner();
    // Canvas units, in the view's top-left corner inside the frame's rounded window.
    Text& label = MakeText(parent, { .rect = { .name = "VariableMonitor", .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 },
                                         .anchoredPosition = { 22, -18 }, .sizeDelta = { 360, 200 } },
                                       .fontSize = 20, .style = FontStyle::Bold, .color = { 1, 0.85f, 0.35f, 1 },
                                       .alignment = TextAnchor::UpperLeft, .horizontalOverflow = HorizontalOverflow::Wrap });
    _label.Reset(&label);
    auto& events = QX5_MainEventsManager::Instance();
    events.StartListening(QX5EventTypes::OnAnyVariableValueChanged, this, &StageVariableMonitor::Refresh);
    events.StartListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &StageVariableMonitor::Refresh);
    // Remembered so that OnDisabled removes the listeners only if the first frame came and added
    // them.
    _listening = true;
    // The events tell of later changes only, so the label is filled once by hand.
    Refresh();
}

void StageVariableMonitor::OnDisabled()
{
    if (_listening) {
        auto& events = QX5_MainEventsManager::Instance();
        events.StopListening(QX5EventTypes::OnAnyVariableValueChanged, this, &StageVariableMonitor::Refresh);
        events.StopListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &StageVariableMonitor::Refresh);
    }
    _listening = false;
    // Another monitor may have registered itself since; only this one's own entry is cleared.
    if (instance.Get() == this)
        instance.Reset();
}

void StageVariableMonitor::SetShown(QX5_UI_VariableViewer& panel, bool shown)
{
    // Panels are matched by address, so showing the same one twice adds no second line, and hiding
    // one that is not listed changes nothing. A panel hidden and shown again goes to the end of
    // the list.
    auto found = std::ranges::find_if(_shown, [&](const auto& ref) { return ref.Get() == &panel; });
    if (shown && found == _shown.end())
        _shown.emplace_back(&panel);
    else if (!shown && found != _shown.end())
        _shown.erase(found);
    Refresh();
}

// Reads names and values afresh at each call, so a rename needs no change to the list. With score
// at 3 and lives at 2, ticked in that order, the text is "score: 3", a line break, then "lives:
// 2".
std::string StageVariableMonitor::ShownText() const
{
    const QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    std::string text;
    for (const auto& ref : _shown)
        if (const QX5_UI_VariableViewer* panel = ref.Get(); panel && !panel->Owner().IsDestroyed()) {
            // Without a store the name still gets its line, with nothing after the colon.
            std::string value = store ? store->GetVariableStringValue(panel->Variable()) : std::string();
            text += (text.empty() ? "" : "\n") + panel->Variable() + ": " + value;
        }
    return text;
}

void StageVariableMonitor::Refresh()
{
    // Drops references whose panel is gone, so the list does not grow with dead entries.
    std::erase_if(_shown, [](const auto& ref) { return !ref; });
    if (Text* label = _label.Get())
        label->SetText(ShownText());
}

void StageVariableToggle::OnFirstFrame()
{
    GameObject* box = Owner().Find("OnStage");
    auto* toggle = box ? box->GetComponent<Toggle>() : nullptr;
    if (!toggle)
        return;
    // The handler holds a reference and looks up both panel and monitor at each change, since
    // either may be gone by then.
    Ref<QX5_UI_VariableViewer> panel(GetComponent<QX5_UI_VariableViewer>());
    toggle->onValueChanged.Add([panel](bool on) {
        StageVariableMonitor* monitor = StageVariableMonitor::instance.Get();
        if (QX5_UI_VariableViewer* live = panel.Get(); live && monitor)
            monitor->SetShown(*live, on);
    });
}

// A panel that goes (its variable deleted) leaves the stage.
void StageVariableToggle::OnDisabled()
{
    StageVariableMonitor* monitor = StageVariableMonitor::instance.Get();
    if (auto* panel = GetComponent<QX5_UI_VariableViewer>(); panel && monitor)
        monitor->SetShown(*panel, false);
}
