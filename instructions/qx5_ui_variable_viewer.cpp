/*
 * Mirrors one variable between the store and a panel's value field. The name comes from the block
 * label and is cached in _variable, so whoever changes the label must call RefreshViewer or
 * RenameTo afterwards. Store changes reach the field through the global event, and finished edits
 * go back through UpdateVariableValue.
 */
#include "instructions/qx5_ui_variable_viewer.h"

#include "engine/game_object.h"
#include "instructions/qx5_variables_manager.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_text.h"
#include "ui/input_field.h"

void QX5_UI_VariableViewer::OnCreated()
{
    _variable = GetVariableName();
    qx5::GameObject& owner = Owner();
    _inputField.Reset(owner.ChildCount() > 1 ? owner.Child(1).GetComponent<qx5::InputField>() : nullptr);
}

void QX5_UI_VariableViewer::RemapReferences(const qx5::CloneMap& map)
{
    map.Remap(_inputField);
    // The copy has not registered on the bus itself, so it must not try to unregister when
    // disabled.
    _listening = false;
}

void QX5_UI_VariableViewer::OnEnabled()
{
    QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnAnyVariableValueChanged, this, &QX5_UI_VariableViewer::UpdateViewerValue);
    _listening = true;
    if (qx5::InputField* field = _inputField.Get()) {
        qx5::Ref<QX5_UI_VariableViewer> self(this);
        field->onEndEdit.Add([self](const std::string&) {
            if (self)
                self->UpdateVariableValue();
        });
    }
}

void QX5_UI_VariableViewer::OnFirstFrame()
{
    // Show first, store second: the other way round, the field's initial text would overwrite a
    // value already in the store. For an unknown name the field becomes empty, and the variable is
    // registered with that empty text.
    UpdateViewerValue();
    UpdateVariableValue();
}

void QX5_UI_VariableViewer::OnDisabled()
{
    // OnEnabled adds a listener each time, so clearing them here keeps them from piling up over
    // repeated enabling.
    if (qx5::InputField* field = _inputField.Get())
        field->onEndEdit.RemoveAll();
    if (_listening)
        QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnAnyVariableValueChanged, this, &QX5_UI_VariableViewer::UpdateViewerValue);
    _listening = false;
}

namespace {

// Section, header, first header item of the block that is the panel's child 0.
qx5::GameObject* NameLabel(qx5::GameObject& panel)
{
    qx5::GameObject* object = &panel;
    for (int depth = 0; depth < 4; ++depth) {
        if (object->ChildCount() == 0)
            return nullptr;
        object = &object->Child(0);
    }
    return object;
}

} // namespace

std::string QX5_UI_VariableViewer::GetVariableName() const
{
    qx5::GameObject* label = NameLabel(const_cast<qx5::GameObject&>(Owner()));
    return label ? QX5_Text(*label).text() : std::string();
}

void QX5_UI_VariableViewer::RenameTo(const std::string& variable)
{
    if (qx5::GameObject* label = NameLabel(Owner()))
        QX5_Text(*label).SetText(variable);
    // Only the display changes here, so the store must already hold the new name or the field
    // would show empty text.
    _variable = GetVariableName();
    UpdateViewerValue();
}

void QX5_UI_VariableViewer::UpdateViewerValue()
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    qx5::InputField* field = _inputField.Get();
    if (store && field)
        field->SetText(store->GetVariableStringValue(_variable), qx5::Notify::No);
}

void QX5_UI_VariableViewer::UpdateVariableValue()
{
    QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
    qx5::InputField* field = _inputField.Get();
    // This raises the value-changed event, which leads back to UpdateViewerValue. That method only
    // reads the store, so the round trip ends there.
    if (store && field)
        store->AddOrUpdateVariable(_variable, field->GetText());
}

void QX5_UI_VariableViewer::RefreshViewer()
{
    _variable = GetVariableName();
    UpdateViewerValue();
    UpdateVariableValue();
}
