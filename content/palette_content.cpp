#include "content/palette_content.h"

#include "content/blocks_variables.h"
#include "content/programming_scene_editor.h"
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"
#include "editor_ui/qx5_ui_selection_button.h"
#include "editor_ui/qx5_ui_selection_panel.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_variables_manager.h"
#include "ui/content_size_fitter.h"
#include "ui/layout_group.h"
#include "ui/ui_builder.h"

#include <memory>

using namespace qx5;

namespace {

constexpr Color kPaletteColor { 0.16f, 0.18f, 0.23f, 1 };
constexpr Color kButtonColor { 0.85f, 0.88f, 0.95f, 1 };
// Canvas units.
constexpr float kCategoriesWidth = 130;
constexpr Vector2 kButtonSize { 120, 48 };
constexpr float kEntrySpacing = 16;
constexpr float kPanelPadding = 12;
constexpr const char* kVariableTemplate = "Blocks/Block Op Variable";

const std::vector<PaletteCategory>& Categories()
{
    static const std::vector<PaletteCategory> categories {
        { "Events", { "Block Ins WhenPlayClicked", "Block Ins WhenKeyPressed", "Block Ins WhenJoystickKeyPressed" } },
        { "Control",
            { "Block Ins If", "Block Ins IfElse", "Block Ins Repeat", "Block Ins RepeatUntil", "Block Ins RepeatForever", "Block Ins Wait",
                "Block Ins BreakLoop" } },
        { "Motion",
            { "Block Ins MoveForward", "Block Ins SlideForward", "Block Ins TurnDirection", "Block Ins RotateAxis",
                "Block Ins TranslateToPosition", "Block Cst LookAtAndMove" } },
        { "Looks and Sound", { "Block Ins ChangeColor", "Block Ins SpacecraftShoot", "Block Ins PlaySound" } },
        { "Operators",
            { "Block Op Sum", "Block Op Multiply", "Block Op BiggerThan", "Block Op Equal", "Block Op Random", "Block Op And", "Block Op Or",
                "Block Op Nand", "Block Op Nor", "Block Op Xor", "Block Op Xnor", "Block Op Not", "Block Op KeyPressed",
                "Block Op JoystickKeyPressed" } },
        // Created variables' panels appear right under the new-variable panel, above these.
        { "Variables", { "Block Ins SetVariable", "Block Ins AddVariable" }, true },
    };
    return categories;
}

template<class Group>
Group& AddStack(GameObject& object, float spacing, float padding)
{
    auto& group = object.AddComponent<Group>();
    group.SetPadding({ .left = padding, .right = padding, .top = padding, .bottom = padding });
    group.SetSpacing(spacing);
    group.SetChildAlignment(TextAnchor::UpperLeft);
    // Entries keep the sizes of their templates; the group only places them.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    return group;
}

void FitToChildren(GameObject& object)
{
    auto& fitter = object.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    fitter.SetVerticalFit(FitMode::PreferredSize);
}

void AddEntry(GameObject& panel, const std::string& templateName)
{
    const std::string path = "Blocks/" + templateName;
    const GameObject* prototype = Resources::Load(path);
    if (!prototype) {
        Log::Warning("Palette: no block template '" + path + "'; its entry is left out");
        return;
    }
    auto entry = CopyTree(*prototype);
    QX5_MakePaletteEntry(*entry, path);
    // The root encloses its sections, so entries below it do not overlap it.
    FitToChildren(*entry);
    panel.AddChild(std::move(entry));
}

// The panel each created variable copies: its block is a palette entry that spawns a variable
// block carrying the panel's name.
const GameObject& VariablePanelTemplate()
{
    static const std::unique_ptr<GameObject> panelTemplate = [] {
        auto panel = BuildVariablePanelTemplate();
        if (panel->ChildCount() > 0)
            QX5_MakePaletteEntry(panel->Child(0), kVariableTemplate, PaletteEntryKind::Variable);
        return panel;
    }();
    return *panelTemplate;
}

// The scene's new-variable panel moves into the palette if a scene part made one already;
// otherwise the palette makes its own and hands it to the variable store. Either way its
// variables get panels whose blocks are palette entries.
void PlaceNewVariablePanel(GameObject& panel)
{
    World* world = panel.GetWorld();
    auto* newPanel = world ? world->FindObjectOfType<QX5_UI_NewVariablePanel>(IncludeInactive::Yes) : nullptr;
    if (newPanel) {
        newPanel->Owner().SetParent(&panel, KeepWorld::No);
    } else {
        newPanel = panel.AddChild(BuildNewVariablePanel(VariablePanelTemplate())).GetComponent<QX5_UI_NewVariablePanel>();
        if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
            store->newVariablePanel.Reset(newPanel);
    }
    newPanel->variablePanelTemplate.Reset(const_cast<GameObject*>(&VariablePanelTemplate()));
    newPanel->Owner().SetAsFirstSibling();
}

std::unique_ptr<GameObject> BuildPanel(const PaletteCategory& category)
{
    auto panel = GameObject::Make(std::string(category.name));
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    AddStack<VerticalLayoutGroup>(*panel, kEntrySpacing, kPanelPadding);
    panel->AddComponent<QX5_UI_SelectionPanel>();
    for (const std::string& name : category.templates)
        AddEntry(*panel, name);
    return panel;
}

void AddCategoryButton(GameObject& column, std::string_view name, GameObject& panel)
{
    Button& button = MakeButton(column, { .rect = { .name = std::string(name), .sizeDelta = kButtonSize }, .color = kButtonColor,
                                            .label = std::string(name), .fontSize = 16 });
    button.Owner().AddComponent<QX5_UI_SelectionButton>().selectionPanel = panel.GetComponent<QX5_UI_SelectionPanel>();
}

} // namespace

std::span<const PaletteCategory> PaletteCategories()
{
    return Categories();
}

GameObject& BuildPalette(GameObject& canvas)
{
    auto palette = GameObject::Make("Palette");
    auto& rect = palette->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 0 }, { 0, 1 });
    rect.SetPivot({ 0, 0.5f });
    rect.SetSizeDelta({ kPaletteWidth, 0 });
    palette->AddComponent<Image>().SetColor(kPaletteColor);
    palette->AddComponent<QX5_UI_BlocksSelectionViewer>().startPanelIndex = 0;

    GameObject& column = MakeRect(*palette, { .name = "Categories", .anchorMin = { 0, 0 }, .anchorMax = { 0, 1 }, .pivot = { 0, 0.5f },
                                                .sizeDelta = { kCategoriesWidth, 0 } })
                             .Owner();
    AddStack<VerticalLayoutGroup>(column, 8, 5);

    ScrollRect& scroll = MakeScrollView(*palette, { .rect = { .name = "Blocks", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .pivot = { 1, 0.5f },
                                                        .sizeDelta = { -kCategoriesWidth, 0 } },
                                                      .color = { 1, 1, 1, 0.08f }, .horizontal = true, .vertical = true });
    GameObject& content = scroll.Content()->Owner();
    // The content follows the one panel shown, which fits its entries.
    AddStack<VerticalLayoutGroup>(content, 0, 0);
    FitToChildren(content);

    std::vector<Ref<GameObject>> variablePanels;
    for (const PaletteCategory& category : Categories()) {
        GameObject& panel = content.AddChild(BuildPanel(category));
        if (category.variables)
            variablePanels.emplace_back(&panel);
        AddCategoryButton(column, category.name, panel);
    }

    GameObject& live = canvas.AddChild(std::move(palette));
    for (auto& panel : variablePanels)
        PlaceNewVariablePanel(*panel);
    return live;
}
