/*
 * Gives a key's held state as logic text, leaving the dropdown and the parsing to a choice that
 * OnStart binds to this block.
 */
#pragma once
// QX5_Op_KeyPressed: "1" in every frame in which the chosen key is held, else "0".
#include "instructions/qx5_key_choice.h"
#include "runtime/qx5_instruction_base.h"

class QX5_Op_KeyPressed final : public QX5_InstructionBase {
public:
    QX5_COMPONENT(QX5_Op_KeyPressed)

    void RemapReferences(const qx5::CloneMap& map) override;
    [[nodiscard]] std::string Operation() override;

    void PopulateDropdown() { _choice.PopulateDropdown(); }
    void ParseKeyCode() { _choice.ParseKeyCode(*this); }
    // Reads A until a parse has stored another key.
    [[nodiscard]] qx5::KeyCode Key() const { return _choice.Key(); }

protected:
    void OnStart() override { _choice.Start(*this); }

private:
    QX5_KeyChoice _choice;
};
