/*
 * Turns a dropdown selection into a stored key, so that key queries need no text lookup. Start
 * binds the dropdown before filling it, because filling and selecting go through that reference,
 * and parses once before it follows later changes.
 */
#include "instructions/qx5_key_choice.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "model/i_qx5_block_section_header_input.h"
#include "runtime/qx5_instruction_base.h"
#include "ui/dropdown.h"

#include <string>
#include <vector>

const std::vector<std::string>& QX5_KeyChoice::KeyNames()
{
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const qx5::KeyName& key : qx5::AllKeyNames())
            all.emplace_back(key.name);
        return all;
    }();
    return names;
}

void QX5_KeyChoice::Start(QX5_InstructionBase& instruction)
{
    I_QX5_BlockSectionHeaderInput& input = instruction.Section0Input(0);
    _dropdown.Reset(input.Transform().GetComponent<qx5::Dropdown>());
    PopulateDropdown();
    if (qx5::Dropdown* dropdown = _dropdown.Get()) {
        const auto& names = KeyNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == "A") {
                dropdown->SetValue(int(i));
                break;
            }
        dropdown->RefreshShownValue();
    }
    // The value-changed event may not fire (an unchanged index), so the input reads again.
    input.UpdateValues();
    ParseKeyCode(instruction);
    if (qx5::Dropdown* dropdown = _dropdown.Get()) {
        // The handler captures a raw this, so it first checks the instruction; in the key blocks
        // the choice is a member of that instruction and lives as long.
        qx5::Ref<QX5_InstructionBase> self(&instruction);
        dropdown->onValueChanged.Add([this, self](int) {
            if (self)
                ParseKeyCode(*self);
        });
    }
}

void QX5_KeyChoice::PopulateDropdown()
{
    qx5::Dropdown* dropdown = _dropdown.Get();
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(KeyNames());
    dropdown->RefreshShownValue();
}

void QX5_KeyChoice::ParseKeyCode(QX5_InstructionBase& instruction)
{
    // Text that names no key resets the choice to A; the previous key is not kept.
    _key = qx5::KeyCodeFromName(instruction.Section0Input(0).StringValue()).value_or(qx5::KeyCode::A);
}

void QX5_KeyChoice::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(_dropdown);
}
