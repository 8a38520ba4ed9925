#include "content/blocks_variables.h"

#include "content/block_builder.h"
#include "content/block_colors.h"
#include "content/block_sprites.h"
#include "engine/resources.h"
#include "instructions/qx5_ins_add_variable.h"
#include "instructions/qx5_ins_set_variable.h"
#include "instructions/qx5_op_variable.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_ui_variable_viewer.h"
#include "studio/stage_variable_monitor.h"
#include "ui/content_size_fitter.h"
#include "ui/layout_group.h"
#include "ui/ui_builder.h"

using namespace qx5;

namespace {

constexpr Color kVariableColor = BlockColors::kVariables;
// Canvas units: fields and buttons as tall as a finger needs, in a column narrow enough for the
// palette of a small window: the title, the name, the create button, the reason for a refusal.
constexpr float kRowHeight = 48;
constexpr float kNewPanelWidth = 160;
constexpr float kTitleHeight = 22;
constexpr float kMessageHeight = 40; // two lines
constexpr Vector2 kPanelSize { 160, 56 };
constexpr Vector2 kNewPanelSize { kNewPanelWidth, kTitleHeight + 2 + kRowHeight + 6 + kRowHeight + 4 + kMessageHeight };
constexpr Vector2 kValueFieldSize { 72, kRowHeight };
// The stage checkbox, as big as a finger needs.
constexpr float kCheckboxUnits = kRowHeight;
constexpr float kFieldFontSize = 18;
// Light amber on the palette's dark ground.
constexpr Color kMessageColor { 1, 0.8f, 0.45f, 1 };

RectDef TopLeft(std::string name, Vector2 position, Vector2 size)
{
    return { .name = std::move(name), .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 },
        .anchoredPosition = { position.x, -position.y }, .sizeDelta = size };
}

// A field's text in from its rounded ends, cut with an ellipsis while not edited.
void FitField(InputField& field)
{
    field.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    for (TextWidget* text : { field.TextComponent(), dynamic_cast<TextWidget*>(field.Placeholder()) }) {
        if (!text)
            continue;
        text->SetHorizontalOverflow(HorizontalOverflow::Ellipsis);
        text->GetRectTransform().SetOffsetMin({ 10, 0 });
        text->GetRectTransform().SetOffsetMax({ -8, 0 });
    }
}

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
        .sections = { { .header = { Label("set"), VariableNameDropdown(), Label("to"), TextInput("0") } } },
        .instruction = InstructionFactory<QX5_Ins_SetVariable>() }));
    names.push_back(RegisterBlock({ .color = kVariableColor,
        .sections = { { .header = { Label("change"), VariableNameDropdown(), Label("by"), NumberInput("1") } } },
        .instruction = InstructionFactory<QX5_Ins_AddVariable>() }));
    names.push_back(RegisterBlock(VariableOperationDef()));
    return names;
}

std::unique_ptr<GameObject> BuildVariablePanelTemplate()
{
    auto panel = GameObject::Make("VariablePanel");
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetSizeDelta(kPanelSize);
    auto& row = panel->AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(8);
    row.SetChildAlignment(TextAnchor::MiddleLeft);
    // As wide as the block and the value, so a short name takes no more of the palette.
    panel->AddComponent<ContentSizeFitter>().SetHorizontalFit(FitMode::PreferredSize);
    // The block shows as small as the palette's other entries; the row places it by that size.
    row.SetChildScaleWidth(true);
    row.SetChildScaleHeight(true);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    // Child 0: the block the player drags out; its first header item is the name label.
    panel->AddChild(BuildBlock(VariableOperationDef()));
    // Child 1: the value, readable at a glance; a long one ends in an ellipsis until edited.
    InputField& value = MakeInputField(*panel, { .rect = { .name = "Value", .sizeDelta = kValueFieldSize }, .sprite = BlockSprites::InputField(),
                                                   .sliced = true, .text = "0", .placeholder = "", .fontSize = kFieldFontSize,
                                                   .textColor = BlockColors::kDarkText });
    FitField(value);
    panel->AddComponent<QX5_UI_VariableViewer>();
    // Child 2: ticked, the value shows on the stage.
    MakeToggle(*panel, { .rect = { .name = "OnStage", .sizeDelta = { kCheckboxUnits, kCheckboxUnits } } });
    panel->AddComponent<StageVariableToggle>();
    return panel;
}

std::unique_ptr<GameObject> BuildNewVariablePanel(const GameObject& panelTemplate)
{
    auto panel = GameObject::Make("NewVariablePanel");
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetSizeDelta(kNewPanelSize);
    // Child 0: the title, light on the palette's dark ground.
    MakeText(*panel, { .rect = TopLeft("Title", { 0, 0 }, { kNewPanelWidth, kTitleHeight }), .text = "New variable", .fontSize = 16,
                         .style = FontStyle::Bold, .color = Color::White() });
    // Child 1: the name.
    float y = kTitleHeight + 2;
    InputField& name = MakeInputField(*panel, { .rect = TopLeft("Name", { 0, y }, { kNewPanelWidth, kRowHeight }), .sprite = BlockSprites::InputField(),
                                                  .sliced = true, .placeholder = "name", .fontSize = kFieldFontSize,
                                                  .textColor = BlockColors::kDarkText });
    FitField(name);
    if (auto* placeholder = name.Placeholder())
        placeholder->SetColor({ 0.38f, 0.4f, 0.46f, 1 });
    // Child 2: create.
    y += kRowHeight + 6;
    Button& create = MakeButton(*panel, { .rect = TopLeft("Create", { 0, y }, { kNewPanelWidth, kRowHeight }), .color = BlockColors::kVariables,
                                            .sprite = BlockSprites::RoundedButton(), .sliced = true, .label = "Create",
                                            .fontSize = kFieldFontSize, .labelColor = Color::White() });
    create.Owner().GetComponent<Image>()->SetPixelsPerUnitMultiplier(BlockSprites::kPixelsPerUnit);
    // Child 3: why a name was refused, under the row.
    y += kRowHeight + 4;
    MakeText(*panel, { .rect = TopLeft("Message", { 0, y }, { kNewPanelWidth, kMessageHeight }), .fontSize = 15,
                         .style = FontStyle::Bold, .color = kMessageColor, .alignment = TextAnchor::UpperLeft });
    auto& newPanel = panel->AddComponent<QX5_UI_NewVariablePanel>();
    newPanel.variablePanelTemplate.Reset(const_cast<GameObject*>(&panelTemplate));
    return panel;
}
