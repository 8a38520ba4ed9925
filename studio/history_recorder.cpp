/*
 * Watches input and editor events for signs of a change, and compares hashes of whole captures to
 * learn whether there was one. MarkChanged notes the frame; OnLateFrame calls Commit in a later
 * frame once Settled agrees, and Commit records the state and tells the listeners. Undo and Redo
 * first commit any pending change, then Apply rebuilds the program and marks it changed again, so
 * the same path picks up the restored program but adds no step.
 */
#include "studio/history_recorder.h"

#include "editor/qx5_drag_drop_manager.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "engine/input.h"
#include "engine/key_code.h"
#include "engine/world.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/qx5_execution_manager.h"
#include "studio/history_program.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/input_field.h"

#include <algorithm>
#include <functional>

using namespace qx5;

namespace {

constexpr QX5EventTypes kChangeEvents[] = { QX5EventTypes::OnPointerUpEnd, QX5EventTypes::OnAnyVariableAddedOrRemoved,
    QX5EventTypes::OnBlocksStackArrayUpdate };

std::size_t HashOf(const ProgramState& state)
{
    std::size_t hash = std::hash<std::string> {}(state.code);
    for (const std::string& name : state.variables)
        hash = hash * 1099511628211ull ^ std::hash<std::string> {}(name);
    return hash;
}

bool EditingText()
{
    EventSystem* events = EventSystem::Current();
    GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsFocused();
}

bool PointerDown(const Input& input)
{
    for (int button = 0; button < Input::kButtonCount; ++button)
        if (input.GetMouseButton(button))
            return true;
    return input.TouchCount() > 0;
}

bool Held(const Input& input, std::initializer_list<KeyCode> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&input](KeyCode key) { return input.GetKey(key); });
}

} // namespace

void HistoryRecorder::OnCreated()
{
    for (QX5EventTypes event : kChangeEvents)
        QX5_MainEventsManager::Instance().StartListening(event, this, &HistoryRecorder::MarkChanged);
}

void HistoryRecorder::OnDestroyed()
{
    for (QX5EventTypes event : kChangeEvents)
        QX5_MainEventsManager::Instance().StopListening(event, this, &HistoryRecorder::MarkChanged);
}

void HistoryRecorder::RemapReferences(const CloneMap& map)
{
    map.Remap(programmingEnv);
    map.Remap(undoButton);
    map.Remap(redoButton);
}

std::int64_t HistoryRecorder::CurrentFrame()
{
    return World::Current().FrameCount();
}

void HistoryRecorder::OnLateFrame()
{
    if (!programmingEnv)
        return;
    if (!_started) {
        if (Settled()) {
            // The opening program becomes the base of the history without a call to
            // onProgramChanged, so listeners hear only of later states.
            ProgramState state = CaptureProgram(*programmingEnv);
            _seenHash = HashOf(state);
            _history.Reset(std::move(state));
            _started = true;
        }
    } else if (_changedFrame >= 0 && _changedFrame < CurrentFrame() && Settled()) {
        Commit();
    }
    // Input is noted after the commit check, and that check wants an older frame: a release noted
    // in frame 120 is captured in frame 121 at the earliest.
    NoteInput();
    HandleShortcuts();
    UpdateButtons();
}

void HistoryRecorder::UpdateButtons()
{
    if (Button* button = undoButton.Get(); button && button->Interactable() != _history.CanUndo())
        button->SetInteractable(_history.CanUndo());
    if (Button* button = redoButton.Get(); button && button->Interactable() != _history.CanRedo())
        button->SetInteractable(_history.CanRedo());
}

void HistoryRecorder::NoteInput()
{
    const Input& input = Input::Current();
    bool released = false;
    for (int button = 0; button < Input::kButtonCount; ++button)
        released = released || input.GetMouseButtonUp(button);
    for (const Touch& touch : input.Touches())
        released = released || touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A mark that turns out to be needless costs one capture; Commit then finds the same hash and
    // records nothing.
    if (released || !input.KeyPresses().empty() || !input.TypedText().empty())
        MarkChanged();
}

void HistoryRecorder::HandleShortcuts()
{
    const Input& input = Input::Current();
    if (!Held(input, { KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftCommand, KeyCode::RightCommand }) || EditingText())
        return;
    bool shift = Held(input, { KeyCode::LeftShift, KeyCode::RightShift });
    if (input.GetKeyDown(KeyCode::Z))
        shift ? Redo() : Undo();
    else if (input.GetKeyDown(KeyCode::Y))
        Redo();
}

// A pending mark is kept while this is false, so a long drag or text edit is captured once, after
// it ends.
bool HistoryRecorder::Settled() const
{
    if (QX5_BlocksSerializer::PendingRestores() > 0 || PointerDown(Input::Current()) || EditingText())
        return false;
    QX5_DragDropManager* drags = QX5_DragDropManager::instance.Get();
    return !(drags && drags->IsDragging());
}

void HistoryRecorder::Commit()
{
    _changedFrame = -1;
    ProgramState state = CaptureProgram(*programmingEnv);
    std::size_t hash = HashOf(state);
    // Cleared even when the hash turns out unchanged; a flag left set would keep the next real
    // edit out of the history.
    bool restored = std::exchange(_restoring, false);
    if (hash == _seenHash)
        return;
    // This is the program as captured, not as the history holds it, so a position rounded by a
    // restore is not taken for an edit later.
    _seenHash = hash;
    // A state put back may read back a little differently (a position rounded); the history
    // keeps the state it put back, which is what an undo of the next step returns to.
    if (!restored)
        _history.Record(state);
    onProgramChanged.Invoke(state);
}

bool HistoryRecorder::CanStep() const
{
    // An open menu may hold a block that a restore would take away under it.
    QX5_UI_ContextMenuManager* menus = QX5_UI_ContextMenuManager::instance.Get();
    return _started && Settled() && !(menus && menus->IsActive());
}

bool HistoryRecorder::Undo()
{
    if (!CanStep())
        return false;
    // Without this commit the edit would be missing from the history and lost when the blocks are
    // replaced.
    if (_changedFrame >= 0)
        Commit(); // an edit that ended this frame is a step of its own
    return Apply(_history.Undo());
}

bool HistoryRecorder::Redo()
{
    if (!CanStep())
        return false;
    // If there was a real edit, committing it empties the redo list, and this call then returns
    // false.
    if (_changedFrame >= 0)
        Commit();
    return Apply(_history.Redo());
}

bool HistoryRecorder::Apply(std::optional<ProgramState> state)
{
    if (!state || !programmingEnv)
        return false;
    // Stopped before the restore, which clears the blocks a running program is made of.
    if (QX5_ExecutionManager* manager = QX5_ExecutionManager::instance.Get())
        manager->Stop();
    RestoreProgram(*programmingEnv, *state);
    // After an undo from B to A, the next Commit sees a hash other than B's, adds no step and
    // passes A to the listeners.
    _restoring = true;
    MarkChanged();
    return true;
}
