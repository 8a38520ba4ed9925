/*
 * Keeps a dropdown of variable names in step with the store while remembering the wanted name as
 * text. Changes made in the dropdown update _lastValue, and refills use _lastValue to find the
 * option again. The two can differ: after a refill without the wanted name, the dropdown shows its
 * first option while _lastValue still holds the old text.
 */
#include "instructions/qx5_variable_instruction.h"

#include "engine/game_object.h"
#include "instructions/qx5_variables_manager.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_main_events_manager.h"
#include "ui/dropdown.h"

void QX5_VariableInstruction::OnStart()
{
    _variablesManager = QX5_VariablesManager::instance;
    I_QX5_BlockSectionHeaderInput& input = Section0Input(0);
    _dropdown.Reset(input.Transform().GetComponent<qx5::Dropdown>());
    if (qx5::Dropdown* dropdown = _dropdown.Get()) {
        qx5::Ref<QX5_VariableInstruction> self(this);
        // The index argument is ignored because positions shift when a variable is removed; the
        // text stays valid.
        dropdown->onValueChanged.Add([self](int) {
            if (self && self->_dropdown)
                self->_lastValue = self->_dropdown->SelectedText();
        });
    }
    QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &QX5_VariableInstruction::PopulateDropdown);
    _listeningToVariables = true;
    // Variables added before the listener was registered are picked up by this first fill.
    PopulateDropdown();
}

void QX5_VariableInstruction::OnDisabled()
{
    QX5_InstructionBase::OnDisabled();
    if (_listeningToVariables)
        QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &QX5_VariableInstruction::PopulateDropdown);
    _listeningToVariables = false;
}

void QX5_VariableInstruction::RemapReferences(const qx5::CloneMap& map)
{
    QX5_InstructionBase::RemapReferences(map);
    map.Remap(_dropdown);
    // The copy is not registered yet; its own OnStart does that.
    _listeningToVariables = false;
}

void QX5_VariableInstruction::PopulateDropdown()
{
    qx5::Dropdown* dropdown = _dropdown.Get();
    QX5_VariablesManager* store = _variablesManager.Get();
    if (!dropdown)
        return;
    std::vector<std::string> names;
    if (store)
        for (auto& [name, value] : store->Variables())
            names.push_back(name);
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    dropdown->RefreshShownValue();
    // With names a, b, c and _lastValue "b" this ends at 1; with "x" it stays 0, the first option.
    int chosen = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == _lastValue) {
            chosen = int(i);
            break;
        }
    // Silent: the choice made by code is not the player's, so _lastValue keeps the text asked
    // for. The input is refreshed by hand because the index may not change while its text does.
    dropdown->SetValue(chosen, qx5::Notify::No);
    dropdown->RefreshShownValue();
    Section0Input(0).UpdateValues();
}

std::string QX5_VariableInstruction::ChosenVariable() const
{
    const qx5::Dropdown* dropdown = _dropdown.Get();
    // What is shown wins over what was asked for. If "speed" was removed and the dropdown fell
    // back to "lives", the answer is "lives"; "speed" is returned only while there are no options.
    return dropdown && !dropdown->Options().empty() ? dropdown->SelectedText() : _lastValue;
}
