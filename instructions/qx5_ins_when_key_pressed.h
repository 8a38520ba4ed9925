#pragma once
// QX5_Ins_WhenKeyPressed: the trigger that starts its stack while a key is held, whether or not
// Play was pressed. A stack that is running goes on to its end even if the key is released;
// if the key is still held when it has ended, the next frame's watch starts it again.
//
//   first frame   key dropdown filled, "A" chosen
//   every frame   key held this frame: the stack is set active (no change when it already is)
#include "instructions/qx5_key_choice.h"
#include "runtime/qx5_instruction_base.h"

class QX5_Ins_WhenKeyPressed final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Ins_WhenKeyPressed)

    void OnFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Enters the stack's body.
    void Function() override { ExecuteSection(0); }

    void PopulateDropdown() { _choice.PopulateDropdown(); }
    void ParseKeyCode() { _choice.ParseKeyCode(*this); }
    [[nodiscard]] qx5::KeyCode Key() const { return _choice.Key(); }

protected:
    void OnStart() override { _choice.Start(*this); }

private:
    QX5_KeyChoice _choice;
};
