#include "content/palette_content.h"

#include "content/blocks_variables.h"
#include "content/custom_block_templates.h"
#include "content/programming_scene_editor.h"
#include "editor_ui/qx5_ui_blocks_selection_viewer.h"
#include "editor_ui/qx5_ui_selection_button.h"
#include "editor_ui/qx5_ui_selection_panel.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "instructions/qx5_variables_manager.h"
#include "model/qx5_main_events_manager.h"
#include "ui/content_size_fitter.h"
#include "ui/layout_group.h"
#include "ui/ui_builder.h"

#include <algorithm>

using namespace qx5;

namespace {

constexpr Color kPaletteColor { 0.16f, 0.18f, 0.23f, 1 };
constexpr Color kButtonColor { 0.85f, 0.88f, 0.95f, 1 };
// Canvas units.
constexpr float kCategoriesWidth = 120;
constexpr Vector2 kButtonSize { 110, 48 };
constexpr float kEntrySpacing = 12;
constexpr float kPanelPadding = 10;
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
            { "Block Op Sum", "Block Op Subtract", "Block Op Multiply", "Block Op Divide", "Block Op Remainder", "Block Op Round",
                "Block Op BiggerThan", "Block Op LessThan", "Block Op Equal", "Block Op Random", "Block Op Join", "Block Op And", "Block Op Or",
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
    // Places entries by the room they take on screen (palette entries are shown smaller).
    group.SetChildScaleWidth(true);
    group.SetChildScaleHeight(true);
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

// On the set and change entries: their name dropdown lists the variables there are, as the
// block dropped from them will, and shows the first.
class PaletteVariableChoices final : public Component {
public:
    QX5_COMPONENT(PaletteVariableChoices)

    void OnEnabled() override
    {
        QX5_MainEventsManager::Instance().StartListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &PaletteVariableChoices::Fill);
        Fill();
    }
    void OnDisabled() override
    {
        QX5_MainEventsManager::Instance().StopListening(QX5EventTypes::OnAnyVariableAddedOrRemoved, this, &PaletteVariableChoices::Fill);
    }

    void Fill()
    {
        GameObject* object = Owner().Find("Section 0/Header/Dropdown");
        auto* dropdown = object ? object->GetComponent<Dropdown>() : nullptr;
        QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
        if (!dropdown || !store)
            return;
        std::vector<std::string> names;
        for (const auto& [name, value] : store->Variables())
            names.push_back(name);
        dropdown->ClearOptions();
        dropdown->AddOptions(names);
    }
};

// An entry's fields and dropdowns are part of its picture: a press on them grabs the entry, so
// they take no hits of their own.
void MakeFieldsPartOfThePicture(GameObject& entry)
{
    for (Selectable* field : entry.GetComponentsInChildren<Selectable>(IncludeInactive::Yes))
        if (Graphic* graphic = field->TargetGraphic())
            graphic->SetRaycastTarget(false);
}

void AddEntry(GameObject& panel, const std::string& templateName)
{
    const std::string path = "Blocks/" + templateName;
    const GameObject* prototype = Resources::Load(path);
    if (!prototype) {
        Log::Warning("Palette: no block template '" + path + "'; its entry is left out");
        return;
    }
    GameObject& entry = QX5_AddPaletteEntry(panel, *prototype, path);
    if (templateName == "Block Ins SetVariable" || templateName == "Block Ins AddVariable")
        entry.AddComponent<PaletteVariableChoices>();
    DressPaletteEntry(entry);
}

} // namespace

void DressPaletteEntry(GameObject& entry)
{
    MakeFieldsPartOfThePicture(entry);
    // The root encloses its sections and outer area, so entries below it do not overlap it.
    auto& pieces = entry.AddComponent<VerticalLayoutGroup>();
    pieces.SetChildAlignment(TextAnchor::UpperLeft);
    pieces.SetChildControlWidth(false);
    pieces.SetChildControlHeight(false);
    pieces.SetChildForceExpandWidth(false);
    pieces.SetChildForceExpandHeight(false);
    FitToChildren(entry);
    entry.SetLocalScale({ kPaletteEntryScale, kPaletteEntryScale, 1 });
}

namespace {

// A variable panel's block is a palette entry, which runs no block layout: this keeps its
// header as wide as the name it shows (up to the label's limit, past which the name ends in
// an ellipsis), as the header pass does for a live block.
class PaletteVariableEntryFit final : public Component {
public:
    QX5_COMPONENT(PaletteVariableEntryFit)

    void OnLateFrame() override
    {
        GameObject* header = Owner().ChildCount() > 0 ? Owner().Child(0).Find("Section 0/Header") : nullptr;
        GameObject* label = header && header->ChildCount() > 0 ? &header->Child(0) : nullptr;
        auto* text = label ? label->GetComponent<Text>() : nullptr;
        if (!text || text->GetText() == _fittedName)
            return;
        _fittedName = text->GetText();
        constexpr float margin = 15, minWidth = 60;
        float labelWidth = std::max(text->PreferredWidth(), 1.0f);
        RectTransform::Of(*label)->SetSize({ labelWidth, RectTransform::Of(*label)->Size().y });
        float width = std::max(minWidth, labelWidth + 2 * margin);
        for (GameObject* piece : { header, header->Parent(), &Owner().Child(0) }) {
            RectTransform* rect = RectTransform::Of(*piece);
            rect->SetSize({ width, rect->Size().y });
        }
    }

private:
    std::string _fittedName;
};

// The panel each created variable copies, kept under an inactive holder of the palette: its
// block is a palette entry that spawns a variable block carrying the panel's name.
GameObject& MakeVariablePanelTemplate(GameObject& palette)
{
    GameObject& holder = palette.CreateChild("Templates");
    holder.SetActive(false);
    GameObject& panel = holder.AddChild(BuildVariablePanelTemplate());
    if (panel.ChildCount() > 0) {
        // The block shows as small as the other entries; the value next to it keeps full size.
        panel.Child(0).SetLocalScale({ kPaletteEntryScale, kPaletteEntryScale, 1 });
        QX5_MakePaletteEntry(panel.Child(0), kVariableTemplate, PaletteEntryKind::Variable);
    }
    panel.AddComponent<PaletteVariableEntryFit>();
    return panel;
}

// On the palette root (the category panel may start hidden): keeps the scene's one new-variable
// panel in the Variables category. Another scene part may make one too, before or after the
// palette is built; at the first frame the one the variable store uses (or the first) moves
// into the category and any other is destroyed.
class PaletteVariables final : public Component {
public:
    QX5_COMPONENT(PaletteVariables)

    void OnFirstFrame() override { Reconcile(); }
    void RemapReferences(const CloneMap& map) override
    {
        map.Remap(panelTemplate);
        map.Remap(category);
    }

    void Reconcile()
    {
        std::vector<QX5_UI_NewVariablePanel*> panels = Owner().GetWorld()->FindObjectsOfType<QX5_UI_NewVariablePanel>(IncludeInactive::Yes);
        if (panels.empty())
            return;
        QX5_VariablesManager* store = QX5_VariablesManager::instance.Get();
        QX5_UI_NewVariablePanel* kept = store && store->newVariablePanel ? store->newVariablePanel.Get() : panels.front();
        for (QX5_UI_NewVariablePanel* panel : panels)
            if (panel != kept)
                Destroy(panel->Owner());
        if (store)
            store->newVariablePanel.Reset(kept);
        kept->variablePanelTemplate = panelTemplate;
        GameObject* target = category.Get();
        if (target && kept->Owner().Parent() != target)
            kept->Owner().SetParent(target, KeepWorld::No);
        kept->Owner().SetAsFirstSibling();
    }

    Ref<GameObject> panelTemplate;
    Ref<GameObject> category;
};

void PlaceNewVariablePanel(GameObject& palette, GameObject& panel, GameObject& panelTemplate)
{
    World* world = panel.GetWorld();
    if (!world->FindObjectOfType<QX5_UI_NewVariablePanel>(IncludeInactive::Yes)) {
        auto* made = panel.AddChild(BuildNewVariablePanel(panelTemplate)).GetComponent<QX5_UI_NewVariablePanel>();
        if (QX5_VariablesManager* store = QX5_VariablesManager::instance.Get())
            store->newVariablePanel.Reset(made);
    }
    auto& variables = palette.AddComponent<PaletteVariables>();
    variables.panelTemplate = &panelTemplate;
    variables.category = &panel;
    variables.Reconcile();
}

std::unique_ptr<GameObject> BuildPanel(const PaletteCategory& category)
{
    auto panel = GameObject::Make(std::string(category.name));
    auto& rect = panel->AddComponent<RectTransform>();
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    AddStack<VerticalLayoutGroup>(*panel, kEntrySpacing, kPanelPadding);
    panel->AddComponent<QX5_UI_SelectionPanel>();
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
                                                      .color = { 1, 1, 1, 0.08f }, .horizontal = true, .vertical = true,
                                                      .scrollSensitivity = kWheelStepUnits });
    GameObject& content = scroll.Content()->Owner();
    // The content follows the one panel shown, which fits its entries.
    AddStack<VerticalLayoutGroup>(content, 0, 0);
    FitToChildren(content);

    std::vector<GameObject*> panels;
    for (const PaletteCategory& category : Categories()) {
        panels.push_back(&content.AddChild(BuildPanel(category)));
        AddCategoryButton(column, category.name, *panels.back());
    }

    // Entries are made live (inactive until stripped), so the panels fill after this.
    GameObject& live = canvas.AddChild(std::move(palette));
    GameObject& variablePanelTemplate = MakeVariablePanelTemplate(live);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        for (const std::string& name : Categories()[i].templates)
            AddEntry(*panels[i], name);
        if (Categories()[i].variables)
            PlaceNewVariablePanel(live, *panels[i], variablePanelTemplate);
    }
    // Blocks made with the authoring tool join the last category.
    if (!panels.empty())
        for (const std::string& name : StoredCustomBlockNames())
            AddEntry(*panels.back(), "Custom/" + name);
    return live;
}
