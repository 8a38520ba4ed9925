/*
 * Holds variables as text in an ordered list, with a hash index from each name to its list
 * position. Adding and removing bring both containers in step before any event is raised, so a
 * listener that reads the store during the event sees the finished change. Dropdowns and viewers
 * reach the store through the static instance.
 */
#include "instructions/qx5_variables_manager.h"

#include "instructions/qx5_ui_new_variable_panel.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_number.h"

qx5::Ref<QX5_VariablesManager> QX5_VariablesManager::instance;

void QX5_VariablesManager::OnCreated()
{
    instance.Reset(this);
    variablesList.clear();
    _index.clear();
}

void QX5_VariablesManager::OnDestroyed()
{
    // Another store may have become the instance since; it must not be cleared by this one's end.
    if (instance == this)
        instance.Reset();
}

const std::string* QX5_VariablesManager::Find(std::string_view variable) const
{
    auto found = _index.find(std::string(variable));
    // The pointer leads into variablesList, so it holds only until a variable is added or removed.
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
        // The size before the append is the new entry's position: the third variable gets index 2.
        _index.emplace(variable, variablesList.size());
        variablesList.emplace_back(variable, value);
        events.TriggerEvent(QX5EventTypes::OnAnyVariableAddedOrRemoved);
    }
    events.TriggerEvent(QX5EventTypes::OnAnyVariableValueChanged);
}

void QX5_VariablesManager::RemoveVariable(std::string_view variable)
{
    if (auto found = _index.find(std::string(variable)); found != _index.end()) {
        // The position is copied out first, because erasing the index entry invalidates the
        // iterator.
        std::size_t at = found->second;
        _index.erase(found);
        variablesList.erase(variablesList.begin() + std::ptrdiff_t(at));
        // Entries behind the gap have moved up by one: removing b from a, b, c leaves c at
        // position 1, so its index drops from 2 to 1. Skipping this would make later lookups read
        // the wrong variable or run past the end.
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
    if (!value)
        return QX5_InputValues(std::string(), 0.0f, false);
    return QX5_InputValues(*value);
}

void QX5_VariablesManager::CreateAndAddVarToPanel(const std::string& varName)
{
    // CreateVariable also writes "0" to the store, so a name that already has a value loses it.
    if (QX5_UI_NewVariablePanel* panel = newVariablePanel.Get())
        panel->CreateVariable(varName);
}
