#pragma once
// QX5_VariablesManager: the scene's variable store. Names and values are text; any text, the
// empty one included, is a valid name, compared exactly. Variables are listed in the order in
// which they were first added and live as long as the scene.
//
// Events, on the global bus, carrying no data:
//   a new name      OnAnyVariableAddedOrRemoved, then OnAnyVariableValueChanged
//   a known name    OnAnyVariableValueChanged
//   a removal       OnAnyVariableAddedOrRemoved (also for a name that was not there)
//   a rename        OnAnyVariableAddedOrRemoved, then OnAnyVariableValueChanged
// So every variable dropdown lists a new name before any viewer hears of its value.
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ref.h"
#include "model/qx5_input_values.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QX5_UI_NewVariablePanel;

class QX5_VariablesManager final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_VariablesManager)

    void OnCreated() override;
    void OnDestroyed() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The scene's store; none when there is no live one.
    static qx5::Ref<QX5_VariablesManager> instance;

    [[nodiscard]] bool ContainsVariable(std::string_view variable) const;
    void AddOrUpdateVariable(const std::string& variable, const std::string& value);
    void RemoveVariable(std::string_view variable);
    // The empty text for a name not in the store.
    [[nodiscard]] std::string GetVariableStringValue(std::string_view variable) const;
    // 0 for a name not in the store or a value that is not a number.
    [[nodiscard]] float GetVariableFloatValue(std::string_view variable) const;
    // (value, number, not text) or (value, 0, text); (empty, 0, not text) for an unknown name.
    [[nodiscard]] QX5_InputValues GetVariableValues(std::string_view variable) const;
    // Gives a variable another name, keeping its place and value. Every block showing the old
    // name (variable blocks, the set and change blocks that chose it, the palette's panels)
    // shows the new one. False, and nothing changes, when the old name is unknown or the new
    // one is taken.
    [[nodiscard]] bool RenameVariable(const std::string& variable, const std::string& newName);
    // The blocks of the programming area that use the variable: variable blocks showing it,
    // set and change blocks that chose it.
    [[nodiscard]] std::vector<qx5::GameObject*> BlocksUsing(std::string_view variable) const;
    // Removes the variable, its palette panels and the blocks that use it; the stacks are
    // rebuilt at the end of the frame, once those blocks are gone.
    void DeleteVariable(const std::string& variable);
    // Asks the new-variable panel to create a panel for the name; nothing without a panel.
    void CreateAndAddVarToPanel(const std::string& varName);

    // Name and value pairs in the order of first addition.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Variables() const { return variablesList; }

    // The scene's new-variable panel, set in the scene; may be none.
    qx5::Ref<QX5_UI_NewVariablePanel> newVariablePanel;

private:
    qx5::Routine RebuildStacksAtEndOfFrame();
    [[nodiscard]] const std::string* Find(std::string_view variable) const;

    std::vector<std::pair<std::string, std::string>> variablesList;
    // Name to index into variablesList.
    std::unordered_map<std::string, std::size_t> _index;
};
