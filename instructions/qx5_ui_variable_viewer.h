#pragma once
// QX5_UI_VariableViewer: keeps one variable panel in step with the store. The panel's value
// field shows the variable's value whenever any variable changes (also while a program runs),
// and an edit of the field is stored when the edit ends.
//
//   creation      name read from the block label, value field found (child 1)
//   enabled       listens for value changes and the field's end of edit
//   first frame   shows the stored value, then stores the field's text (so a panel placed in
//                 the scene registers its variable)
//   disabled      stops listening; every end-of-edit listener of the field is removed
#include "engine/component.h"
#include "engine/ref.h"

#include <string>

namespace qx5 {
class InputField;
}

class QX5_UI_VariableViewer final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_VariableViewer)

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // The text of the panel's block label.
    [[nodiscard]] std::string GetVariableName() const;
    // The field shows the stored value.
    void UpdateViewerValue();
    // The store takes the field's text.
    void UpdateVariableValue();
    // Reads the name again, then shows and stores the value (after the label changed).
    void RefreshViewer();
    // Shows another name on the panel's block (the variable was renamed in the store).
    void RenameTo(const std::string& variable);

    [[nodiscard]] const std::string& Variable() const { return _variable; }

private:
    std::string _variable;
    qx5::Ref<qx5::InputField> _inputField;
    bool _listening { false };
};
