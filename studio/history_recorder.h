#pragma once
// HistoryRecorder: on the programming scene's canvas; keeps the undo history of the scene's
// program and puts earlier states back.
//
// It does not know the editor's operations: it notices that the child may have changed the
// program (a pointer or finger released, a key pressed, text typed, or the bus's
// OnPointerUpEnd, OnAnyVariableAddedOrRemoved, OnBlocksStackArrayUpdate), and from the next
// frame on, once the program is settled, captures it and records a step when it differs.
//   settled       no drag under way, no pointer or finger down, no input field being edited
//                 (so typing into a field is one step, taken when the edit ends), no loaded
//                 blocks still being restored
//   first settle  the program as the scene opened (or as the autosave restored it) starts the
//                 history; it cannot be undone
//   Undo, Redo    a running program is stopped, the state is put back (RestoreProgram), and
//                 the capture once it has settled records no step
//   Ctrl+Z        Undo; Ctrl+Shift+Z and Ctrl+Y Redo; not while an input field is edited (the
//                 field has the keys then)
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "studio/history.h"

#include <cstddef>
#include <cstdint>

namespace qx5 {
class Button;
}
class QX5_ProgrammingEnv;

class HistoryRecorder : public qx5::Component {
public:
    QX5_COMPONENT(HistoryRecorder)

    void OnCreated() override;
    void OnLateFrame() override;
    void OnDestroyed() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Bound to the "Undo" and "Redo" buttons; false when there was nothing to do, or the program
    // is not settled, or a menu is open.
    bool Undo();
    bool Redo();

    [[nodiscard]] const History& GetHistory() const { return _history; }
    // Whether the history has started (the scene's program has settled once).
    [[nodiscard]] bool Started() const { return _started; }

    // Each new program state the child made, also a state put back by Undo and Redo, once
    // it has settled (the autosave writes these).
    qx5::Signal<const ProgramState&> onProgramChanged;

    // Set in the scene. The buttons, when there are any, can be pressed only while there is a
    // step to undo or redo.
    qx5::Ref<QX5_ProgrammingEnv> programmingEnv;
    qx5::Ref<qx5::Button> undoButton;
    qx5::Ref<qx5::Button> redoButton;

private:
    void MarkChanged() { _changedFrame = CurrentFrame(); }
    void NoteInput();
    void HandleShortcuts();
    void UpdateButtons();
    [[nodiscard]] bool Settled() const;
    [[nodiscard]] bool CanStep() const;
    // Captures the program and records a step when it changed since it was last seen.
    void Commit();
    bool Apply(std::optional<ProgramState> state);
    [[nodiscard]] static std::int64_t CurrentFrame();

    History _history;
    bool _started { false };
    // Put back by Undo or Redo and not yet settled: its capture records no step.
    bool _restoring { false };
    // The frame in which a change may have begun; -1 when none is pending.
    std::int64_t _changedFrame { -1 };
    // The last capture, by hash: an unchanged program is not recorded twice.
    std::size_t _seenHash { 0 };
};
