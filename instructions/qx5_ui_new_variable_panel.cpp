/*
 * Turns a typed name into a stored variable with a panel of its own. The button handler rejects
 * empty and taken names, then CreateVariable copies the template, labels the copy, stores "0" and
 * has the copy's viewer read its label and value again. Child objects are found by position, so
 * the order of children in the scene is part of the contract.
 */
#include "instructions/qx5_ui_new_variable_panel.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "instructions/qx5_variables_manager.h"
#include "model/qx5_text.h"
#include "ui/button.h"
#include "ui/input_field.h"

namespace {
// Null when the child is missing or lacks the component; index must not be negative.
template<class T>
T* ChildComponent(qx5::GameObject& owner, int index)
{
    return owner.ChildCount() > index ? owner.Child(index).GetComponent<T>() : nullptr;
}

// The label of a variable panel's block: child 0 of child 0 of child 0 of the block (section,
// header, first header item).
qx5::GameObject* BlockLabel(qx5::GameObject& panel)
{
    // Four steps down child 0: block, section, header, item. Null as soon as a level has no
    // children.
    qx5::GameObject* object = &panel;
    for (int depth = 0; depth < 4; ++depth) {
        if (object->ChildCount() == 0)
            return nullptr;
        object = &object->Child(0);
    }
    return object;
}
} // namespace

void QX5_UI_NewVariablePanel::OnCreated()
{
    _inputVarName.Reset(ChildComponent<qx5::InputField>(Owner(), 1));
    _buttonCreate.Reset(ChildComponent<qx5::Button>(Owner(), 2));
}

void QX5_UI_NewVariablePanel::OnFirstFrame()
{
    // The listeners hold a reference instead of a bare this, and test it, because the widgets may
    // call them after the panel is gone.
    qx5::Ref<QX5_UI_NewVariablePanel> self(this);
    // A handle of 0 means not yet registered, which keeps a second listener off the same button.
    if (qx5::Button* button = _buttonCreate.Get())
        if (_clickListener == 0)
            _clickListener = button->onClick.Add([self] {
                if (self)
                    self->OnButtonCreateVariable();
            });
    if (qx5::InputField* field = _inputVarName.Get())
        if (_editListener == 0)
            _editListener = field->onValueChanged.Add([self](const std::string&) {
                if (self)
                    self->ShowMessage({});
            });
}

void QX5_UI_NewVariablePanel::ShowMessage(const std::string& message)
{
    if (Owner().ChildCount() > 3)
        if (std::optional<QX5_Text> text = QX5_Text::GetQX5Text(Owner().Child(3)))
            text->SetText(message);
}

void QX5_UI_NewVariablePanel::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(_buttonCreate);
    map.Remap(_inputVarName);
    // The copy has registered nothing yet, so its handles restart at 0 and its own first frame
    // adds the listeners.
    _clickListener = 0;
    _editListener = 0;
}

void QX5_UI_NewVariablePanel::OnButtonCreateVariable()
{
    qx5::InputField* field = _inputVarName.Get();
    if (!field || field->GetText().empty())
        return;
    const std::string name = field->GetText();
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    if (store && store->ContainsVariable(name)) {
        ShowMessage(kNameInUse);
        return;
    }
    CreateVariable(name);
    // Cleared silently, so the edit listener does not run; the message is cleared by hand below.
    field->SetText({}, qx5::Notify::No);
    ShowMessage({});
}

void QX5_UI_NewVariablePanel::CreateVariable(const std::string& varName)
{
    qx5::GameObject* panelTemplate = variablePanelTemplate.Get();
    if (!panelTemplate)
        throw qx5::MissingReference("CreateVariable: expected the new-variable panel '" + Owner().Name()
            + "' to have a variable panel template");
    qx5::GameObject& panel = qx5::Instantiate(*panelTemplate, qx5::Vector3::Zero(), qx5::Quaternion::Identity(), Owner().Parent());
    panel.SetSiblingIndex(Owner().SiblingIndex() + 1);
    if (qx5::GameObject* label = BlockLabel(panel))
        QX5_Text(*label).SetText(varName);
    // The value must be stored before RefreshViewer, which copies the stored text into the field
    // and back. With the name still unknown, the field would be emptied and the variable
    // registered with an empty value.
    if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
        store->AddOrUpdateVariable(varName, "0");
    if (auto* viewer = panel.GetComponent<QX5_UI_VariableViewer>())
        viewer->RefreshViewer();
}
