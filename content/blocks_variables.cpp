#include "content/blocks_variables.h"

#include "content/block_builder.h"
#include "engine/resources.h"
#include "instructions/qx5_ins_add_variable.h"
#include "instructions/qx5_ins_set_variable.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "studio/stage_variable_monitor.h"
#include "ui/layout_group.h"
#include "ui/toggle.h"
#include "ui/ui_builder.h"

using namespace qx5;

namespace {

constexpr Color kVariableColor { 1.0f, 0.6f, 0.15f, 1 };
// Canvas units.
constexpr Vector2 kPanelSize { 260, 50 };
// A variable's panel: its block, its value and the stage checkbox, whose touch area is 64 units
// square (48 screen pixels at the palette's scale).
constexpr Vector2 kVariablePanelSize { 340, 64 };
constexpr float kCheckboxTouchUnits = 64;
constexpr float kCheckboxUnits = 40;

BlockDef VariableOperationDef()
{
    return { .type = BlockTypeEnum::operation, .color = kVariableColor,
        .sections = { { .header = { VariableLabel("variable") }, .minHeight = 40 } }, .instruction = InstructionFactory<QX5_Op_Variable>() };
}

} // namespace

std::vector<std::string> RegisterVariableBlocks()
{
    std::vector<std::string> names;
    // Input 0's options are the store's names, filled by the instruction.
    names.push_back(RegisterBlock({ .color = kVariableColor,
        .sections = { { .header = { Label("set"), DropdownInput({}), Label("to"), TextInput("0") } } },
        .instruction = InstructionFactory<QX5_Ins_SetVariable>() }));
    names.push_back(RegisterBlock({ .color = kVariableColor,
        .sections = { { .header = { Label("change"), DropdownInput({}), Label("by"), NumberInput("1") } } },
        .instruction = InstructionFactory<QX5_Ins_AddVariable>() }));
    names.push_back(RegisterBlock(VariableOperationDef()));
    return names;
}

std::unique_ptr<GameObject> BuildVariablePanelTemplate()
{
    auto panel = GameObject::Make("VariablePanel");
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetSizeDelta(kVariablePanelSize);
    auto& row = panel->AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(8);
    // Child 0: the block the player drags out; its first header item is the name label.
    panel->AddChild(BuildBlock(VariableOperationDef()));
    // Child 1: the value.
    MakeInputField(*panel, { .rect = { .name = "Value", .sizeDelta = { 80, 36 } }, .text = "0", .placeholder = "" });
    panel->AddComponent<QX5_UI_VariableViewer>();
    // Child 2: ticked, the value shows on the stage.
    Toggle& onStage = MakeToggle(*panel, { .rect = { .name = "OnStage", .sizeDelta = { kCheckboxTouchUnits, kCheckboxTouchUnits } } });
    if (GameObject* box = onStage.Owner().Find("Background")) {
        RectTransform::Of(*box)->SetSizeDelta({ kCheckboxUnits, kCheckboxUnits });
        if (GameObject* mark = box->Find("Checkmark"))
            RectTransform::Of(*mark)->SetSizeDelta({ kCheckboxUnits * 0.6f, kCheckboxUnits * 0.6f });
    }
    panel->AddComponent<StageVariableToggle>();
    return panel;
}

std::unique_ptr<GameObject> BuildNewVariablePanel(const GameObject& panelTemplate)
{
    auto panel = GameObject::Make("NewVariablePanel");
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetSizeDelta(kPanelSize);
    auto& row = panel->AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(8);
    MakeText(*panel, { .rect = { .name = "Title", .sizeDelta = { 60, 36 } }, .text = "New" });
    MakeInputField(*panel, { .rect = { .name = "Name", .sizeDelta = { 110, 36 } }, .placeholder = "name" });
    MakeButton(*panel, { .rect = { .name = "Create", .sizeDelta = { 70, 36 } }, .label = "Create" });
    auto& newPanel = panel->AddComponent<QX5_UI_NewVariablePanel>();
    newPanel.variablePanelTemplate.Reset(const_cast<GameObject*>(&panelTemplate));
    return panel;
}
