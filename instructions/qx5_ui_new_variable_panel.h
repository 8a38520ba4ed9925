#pragma once
// QX5_UI_NewVariablePanel: the palette panel that creates variables. Child 1 is the name field,
// child 2 the create button, child 3 (when present) a text that tells the child why a name was
// refused; each new variable gets a panel made from variablePanelTemplate, placed directly
// below this panel (so the newest is listed first).
#include "engine/component.h"
#include "engine/ref.h"

#include <string>

namespace qx5 {
class Button;
class GameObject;
class InputField;
}

class QX5_UI_NewVariablePanel final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_UI_NewVariablePanel)

    void OnCreated() override;
    void OnFirstFrame() override;
    void RemapReferences(const qx5::CloneMap& map) override;

    // Bound to the create button: creates a variable named by the field and clears the field.
    // An empty name does nothing; a name already in use is refused with kNameInUse, and the
    // field keeps it so the child can change it. The message goes at the next edit.
    void OnButtonCreateVariable();
    static constexpr const char* kNameInUse = "Name already used";
    // Adds a variable panel for varName below this panel and sets the variable to "0" (a
    // name that exists already gets a second panel, and its value is reset; the loader calls
    // this only for names the store lacks).
    void CreateVariable(const std::string& varName);

    // Template of one variable panel, set in the scene: child 0 a palette variable block whose
    // first header item shows the name, child 1 the value field, a QX5_UI_VariableViewer on it.
    qx5::Ref<qx5::GameObject> variablePanelTemplate;

private:
    void ShowMessage(const std::string& message);

    qx5::Ref<qx5::Button> _buttonCreate;
    qx5::Ref<qx5::InputField> _inputVarName;
    int _clickListener { 0 };
    int _editListener { 0 };
};
