/*
 * Stores variables as an ordered list plus a map from name to list position, and carries renames
 * and deletions through to the blocks and panels that show a name. Each change to the list must
 * keep the map's positions right, since lookups go through the map. Events are raised after the
 * store is updated, so listeners that read it back find the new state. Blocks do not register with
 * the store; they are found by searching the world, inactive objects included.
 */
#include "instructions/qx5_variables_manager.h"

#include "engine/game_object.h"
#include "engine/world.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variable_instruction.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/i_qx5_programming_env.h"
#include "model/qx5_nearest_above.h"
#include "model/qx5_text.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_number.h"

qx5::Ref<QX5_VariablesManager> QX5_VariablesManager::instance;

void QX5_VariablesManager::OnCreated()
{
    // The store created last becomes the shared one.
    instance.Reset(this);
    variablesList.clear();
    _index.clear();
}

void QX5_VariablesManager::OnDestroyed()
{
    // Cleared only if it still points here, so a store that has since taken over stays reachable.
    if (instance == this)
        instance.Reset();
}

const std::string* QX5_VariablesManager::Find(std::string_view variable) const
{
    auto found = _index.find(std::string(variable));
    // The pointer leads into variablesList, so use it before the list is next changed.
    return found == _index.end() ? nullptr : &variablesList[found->second].second;
}

void QX5_VariablesManager::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(newVariablePanel);
}

bool QX5_VariablesManager::ContainsVariable(std::string_view variable) const { return Find(variable) != nullptr; }

void QX5_VariablesManager::AddOrUpdateVariable(const std::string& variable, const std::string& value)
{
    auto& events = QX5_MainEventsManager::Instance();
    if (auto found = _index.find(variable); found != _index.end()) {
        variablesList[found->second].second = value;
    } else {
        // The size before the append is the new entry's position: with two variables stored, the
        // third gets index 2. Swapping these two lines would put it off by one.
        _index.emplace(variable, variablesList.size());
        variablesList.emplace_back(variable, value);
        events.TriggerEvent(QX5EventTypes::OnAnyVariableAddedOrRemoved);
    }
    events.TriggerEvent(QX5EventTypes::OnAnyVariableValueChanged);
}

void QX5_VariablesManager::RemoveVariable(std::string_view variable)
{
    if (auto found = _index.find(std::string(variable)); found != _index.end()) {
        std::size_t at = found->second;
        _index.erase(found);
        variablesList.erase(variablesList.begin() + std::ptrdiff_t(at));
        // Entries behind the gap move up by one. With a, b, c at 0, 1, 2, removing b leaves a at 0
        // and moves c to 1.
        for (auto& [name, index] : _index)
            if (index > at)
                --index;
    }
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnAnyVariableAddedOrRemoved);
}

std::string QX5_VariablesManager::GetVariableStringValue(std::string_view variable) const
{
    const std::string* value = Find(variable);
    return value ? *value : std::string();
}

float QX5_VariablesManager::GetVariableFloatValue(std::string_view variable) const
{
    return GetVariableValues(variable).floatValue;
}

QX5_InputValues QX5_VariablesManager::GetVariableValues(std::string_view variable) const
{
    const std::string* value = Find(variable);
    // Built explicitly so that an unknown name counts as not text; a known variable is classified
    // from its value instead.
    if (!value)
        return QX5_InputValues(std::string(), 0.0f, false);
    return QX5_InputValues(*value);
}

void QX5_VariablesManager::CreateAndAddVarToPanel(const std::string& varName)
{
    if (QX5_UI_NewVariablePanel* panel = newVariablePanel.Get())
        panel->CreateVariable(varName);
}

namespace {

// The name a variable block shows: its variable label, input 0.
std::string ShownName(QX5_Op_Variable& block)
{
    QX5_InputsSpan inputs = block.Section0Inputs();
    I_QX5_BlockSectionHeaderInput* label = inputs.empty() ? nullptr : inputs[0].Get();
    return label ? label->StringValue() : std::string();
}

void ShowName(QX5_Op_Variable& block, const std::string& variable)
{
    QX5_InputsSpan inputs = block.Section0Inputs();
    if (I_QX5_BlockSectionHeaderInput* label = inputs.empty() ? nullptr : inputs[0].Get()) {
        QX5_Text(label->Transform()).SetText(variable);
        // The input reads its label again, so StringValue, and with it ShownName, gives the new
        // name.
        label->UpdateValues();
    }
}

bool InProgrammingArea(qx5::GameObject& object) { return QX5_NearestAbove<I_QX5_ProgrammingEnv>(object) != nullptr; }

} // namespace

bool QX5_VariablesManager::RenameVariable(const std::string& variable, const std::string& newName)
{
    auto found = _index.find(variable);
    // Renaming a variable to its present name also ends here, because that name is taken.
    if (found == _index.end() || _index.contains(newName))
        return false;
    std::size_t at = found->second;
    // The key is replaced but the position kept, so no other index has to shift.
    _index.erase(found);
    _index.emplace(newName, at);
    variablesList[at].first = newName;

    qx5::World& world = qx5::World::Current();
    // This must come before the events. ChosenVariable still reads the old option text here, and
    // FollowRename only sets the wanted name; the refill set off by the added-or-removed event
    // then selects it. Refilling first would find no option with the old name and fall back to the
    // first one.
    for (auto* instruction : world.FindObjectsOfType<QX5_VariableInstruction>(qx5::IncludeInactive::Yes))
        if (instruction->ChosenVariable() == variable)
            instruction->FollowRename(newName);
    for (auto* block : world.FindObjectsOfType<QX5_Op_Variable>(qx5::IncludeInactive::Yes))
        if (ShownName(*block) == variable)
            ShowName(*block, newName);
    for (auto* viewer : world.FindObjectsOfType<QX5_UI_VariableViewer>(qx5::IncludeInactive::Yes))
        if (viewer->Variable() == variable)
            viewer->RenameTo(newName);
    auto& events = QX5_MainEventsManager::Instance();
    events.TriggerEvent(QX5EventTypes::OnAnyVariableAddedOrRemoved);
    events.TriggerEvent(QX5EventTypes::OnAnyVariableValueChanged);
    return true;
}

std::vector<qx5::GameObject*> QX5_VariablesManager::BlocksUsing(std::string_view variable) const
{
    std::vector<qx5::GameObject*> blocks;
    qx5::World& world = qx5::World::Current();
    // Objects already marked destroyed can still turn up in the search, so they are skipped, as
    // are blocks with no programming environment above them.
    for (auto* block : world.FindObjectsOfType<QX5_Op_Variable>(qx5::IncludeInactive::Yes))
        if (!block->Owner().IsDestroyed() && ShownName(*block) == variable && InProgrammingArea(block->Owner()))
            blocks.push_back(&block->Owner());
    for (auto* instruction : world.FindObjectsOfType<QX5_VariableInstruction>(qx5::IncludeInactive::Yes))
        if (!instruction->Owner().IsDestroyed() && instruction->ChosenVariable() == variable && InProgrammingArea(instruction->Owner()))
            blocks.push_back(&instruction->Owner());
    return blocks;
}

void QX5_VariablesManager::DeleteVariable(const std::string& variable)
{
    // Collected before RemoveVariable, whose event refills the dropdowns. After that, a set block
    // that chose this variable would report another one and be missed.
    std::vector<qx5::GameObject*> using_ = BlocksUsing(variable);
    for (qx5::GameObject* block : using_)
        if (!block->IsDestroyed()) // a variable block inside a set block that goes too
            qx5::Destroy(*block);
    for (auto* viewer : qx5::World::Current().FindObjectsOfType<QX5_UI_VariableViewer>(qx5::IncludeInactive::Yes))
        if (viewer->Variable() == variable)
            qx5::Destroy(viewer->Owner());
    RemoveVariable(variable);
    // Without affected blocks the stacks are unchanged and need no rebuild.
    if (!using_.empty())
        StartRoutine(RebuildStacksAtEndOfFrame());
}

// Destroyed blocks leave their bodies after the late phase; the stacks (and every block's
// idea of its stack) are rebuilt as after a drop.
qx5::Routine QX5_VariablesManager::RebuildStacksAtEndOfFrame()
{
    co_await qx5::EndOfFrame {};
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd);
}
