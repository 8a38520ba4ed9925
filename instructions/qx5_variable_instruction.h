#pragma once
// QX5_VariableInstruction: the base of the set and add instructions. Input 0 is a dropdown of
// the store's variable names, refilled whenever a variable is added or removed; the choice is
// kept by its text (_lastValue), so it survives refills and follows a loaded program.
//
//   first frame   store and dropdown found; choice recorded on every change of the dropdown;
//                 refilled on OnAnyVariableAddedOrRemoved; filled once
//   disabled      stops listening for variable additions (as well as the base's events)
#include "engine/ref.h"
#include "runtime/qx5_instruction_base.h"

#include <string>

namespace qx5 {
class Dropdown;
}
class QX5_VariablesManager;

class QX5_VariableInstruction : public QX5_InstructionBase {
public:
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // One option per variable, in store order, then the option whose text is _lastValue (the
    // first one when there is none such; nothing without options).
    void PopulateDropdown();

    [[nodiscard]] const std::string& LastValue() const { return _lastValue; }
    // The variable the dropdown shows (which the instruction uses), else the one asked for.
    [[nodiscard]] std::string ChosenVariable() const;
    // The chosen variable was renamed: the choice follows at the next refill.
    void FollowRename(const std::string& variable) { _lastValue = variable; }

protected:
    void OnStart() override;

    std::string _lastValue;
    qx5::Ref<qx5::Dropdown> _dropdown;
    qx5::Ref<QX5_VariablesManager> _variablesManager;

private:
    bool _listeningToVariables { false };
};
