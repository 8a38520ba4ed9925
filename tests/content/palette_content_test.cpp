// The palette as the programming scene builds it: six named categories listing their templates
// in order, one panel shown at a time, entries sized from their templates, and variable panels
// whose blocks spawn variable blocks carrying their names.
#include "content/palette_content.h"
#include "content/programming_scene.h"
#include "content/programming_scene_editor.h"
#include "content/programming_scene_instructions.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_drag_selection_variable.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_ui_selection_panel.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "instructions/qx5_ui_new_variable_panel.h"
#include "model/qx5_programming_env.h"
#include "model/qx5_text.h"
#include "support/harness.h"
#include "support/screen_points.h"
#include "ui/draw_list.h"
#include "ui/dropdown.h"
#include "ui/screen.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

// Walks inactive children too, since at most one category panel is shown and the hidden ones must
// be readable as well. Entries carrying QX5_DragSelectionVariable are skipped: they stand for
// created variables, not for a listed template. The seven characters of "Blocks/" are cut off
// unchecked, so "Blocks/Block Ins Repeat" comes back as "Block Ins Repeat", in child order.
std::vector<std::string> EntryTemplates(const GameObject& panel)
{
    std::vector<std::string> names;
    for (auto* entry : panel.GetComponentsInChildren<QX5_UI_SelectionBlock>(IncludeInactive::Yes))
        if (!entry->Owner().GetComponent<QX5_DragSelectionVariable>())
            names.push_back(entry->blockTemplatePath.substr(std::string("Blocks/").size()));
    return names;
}

class PaletteTest : public ::testing::Test {
protected:
    // The order matters: the canvas size and both sets of scene parts have to be in place before
    // BuildProgrammingScene runs, as it builds from what was added. The log callback is registered
    // only around the build, so warnings holds what building reported and nothing a test body
    // causes later.
    PaletteTest()
    {
        Screen::SetSize(kProgrammingCanvasResolution);
        AddInstructionsSceneParts();
        AddEditorSceneParts();
        int listener = Log::AddCallback([this](const LogEntry& entry) {
            if (entry.level == LogLevel::Warning)
                warnings.push_back(entry.message);
        });
        scene = BuildProgrammingScene(harness.GetWorld());
        Log::RemoveCallback(listener);
        harness.Step(2);
    }

    // The three lookups dereference what Find returns, so a name passed in must be one of the
    // built categories. Panel also reaches panels that are currently hidden.
    GameObject& Palette() { return *scene.canvas->Find("Palette"); }
    GameObject& Button(std::string_view name) { return *Palette().Find("Categories/" + std::string(name)); }
    GameObject& Panel(std::string_view name) { return *Palette().Find("Blocks/Viewport/Content/" + std::string(name)); }

    Harness harness;
    ProgrammingScene scene;
    std::vector<std::string> warnings;
};

TEST_F(PaletteTest, EveryCategoryListsItsTemplatesInOrder)
{
    // The message tests for emptiness again because it would otherwise call front() on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << "first missing template: " << (warnings.empty() ? "" : warnings.front());
    const std::vector<std::string_view> names { "Events", "Control", "Motion", "Looks and Sound", "Operators", "Variables" };
    auto categories = PaletteCategories();
    // Must stop the test on a mismatch, since the loop indexes categories with positions taken
    // from names.
    ASSERT_EQ(categories.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(std::string(names[i]));
        EXPECT_EQ(categories[i].name, names[i]);
        GameObject& button = Button(names[i]);
        EXPECT_EQ(button.SiblingIndex(), int(i));
        auto* label = button.GetComponentInChildren<TextWidget>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), names[i]);
        // Comparing whole vectors catches a missing, an extra and a misplaced entry alike.
        EXPECT_EQ(EntryTemplates(Panel(names[i])), categories[i].templates);
        for (const std::string& name : categories[i].templates)
            EXPECT_NE(Resources::Load("Blocks/" + name), nullptr) << name;
    }
    // The loop takes its expected templates from PaletteCategories itself, so a template lost from
    // that table would go unnoticed there. These fixed counts catch it.
    EXPECT_EQ(categories[0].templates.size(), 3u);
    EXPECT_EQ(categories[1].templates.size(), 7u);
    EXPECT_EQ(categories[4].templates.size(), 20u) << "eighteen operations, the key and the joystick tests";
}

TEST_F(PaletteTest, ButtonsShowTheirPanelAlone)
{
    // Collects every visible category, so comparing with a one-element list proves both that the
    // expected panel is shown and that the other five are hidden.
    auto shown = [&] {
        std::vector<std::string> names;
        for (const PaletteCategory& category : PaletteCategories())
            if (Panel(category.name).ActiveInHierarchy())
                names.emplace_back(category.name);
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::string> { "Events" }) << "the first category at start";
    struct Case {
        const char* click;
        const char* shown;
    };
    // Operators comes twice because clicking the category already open must leave it open rather
    // than toggle it off.
    const Case cases[] = { { "Operators", "Operators" }, { "Operators", "Operators" }, { "Variables", "Variables" }, { "Motion", "Motion" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        harness.Click(Centre(Button(c.click)));
        harness.Step(2);
        EXPECT_EQ(shown(), std::vector<std::string> { c.shown });
        // The scroll content fits the shown panel, which fits its entries.
        Vector2 panelSize = RectTransform::Of(Panel(c.shown))->Size();
        // Without this lower bound the equality below would also hold for a panel and content that
        // had both collapsed to zero height.
        EXPECT_GT(panelSize.y, 60);
        EXPECT_EQ(RectTransform::Of(*Panel(c.shown).Parent())->Size().y, panelSize.y);
    }
}

TEST_F(PaletteTest, EntriesTakeTheSizesOfTheirTemplatesAndDoNothing)
{
    GameObject& panel = Panel("Control");
    ASSERT_GT(panel.ChildCount(), 1);
    GameObject& entry = panel.Child(1); // if-else: two sections
    auto* selection = entry.GetComponent<QX5_UI_SelectionBlock>();
    ASSERT_NE(selection, nullptr);
    const GameObject* source = selection->BlockTemplate();
    ASSERT_NE(source, nullptr);
    // The search covers the whole entry, hidden parts included, because spots can sit on child
    // objects; the block role is looked for on the entry itself.
    EXPECT_EQ(entry.GetComponentInChildren<I_QX5_Spot>(IncludeInactive::Yes), nullptr) << "entries register no spots";
    EXPECT_EQ(entry.GetComponent<I_QX5_Block>(), nullptr);

    // A picture taken from a block laid out differently is brought back to the template.
    RectTransform::Of(entry.Child(1).Child(0))->SetSize({ 400, 90 });
    // The header part was just set to 400 by 90, so the sizes can only match below if this call
    // really restores them.
    selection->CopyTemplateSizes();
    // Children 0 and 1 are the two sections. Entry and template are walked by the same indices, so
    // the picture must keep the template's child structure and order.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < entry.Child(i).ChildCount(); ++j) {
            SCOPED_TRACE(entry.Child(i).Name() + "/" + entry.Child(i).Child(j).Name());
            EXPECT_EQ(RectTransform::Of(entry.Child(i).Child(j))->Size(), RectTransform::Of(source->Child(i).Child(j))->Size());
        }
}

// Every entry is shown whole inside the palette's column, however long its words, and the
// block dragged out of it is full size with the grabbed spot still under the pointer.
TEST_F(PaletteTest, EntriesFitTheColumnAndSpawnFullSizeBlocksUnderThePointer)
{
    const Rect column = RectTransform::Of(*Palette().Find("Blocks"))->WorldRect();
    for (const PaletteCategory& category : PaletteCategories()) {
        // Each category is opened before measuring, so its entries are laid out and visible when
        // their rectangles are read.
        harness.Click(Centre(Button(category.name)));
        harness.Step(2);
        for (auto& entry : Panel(category.name).Children()) {
            SCOPED_TRACE(entry->Name());
            Rect r = RectTransform::Of(*entry)->WorldRect();
            EXPECT_GE(r.x, column.x);
            EXPECT_LE(r.x + r.width, column.x + column.width) << "cut off at the column's edge";
        }
    }

    harness.Click(Centre(Button("Motion")));
    harness.Step(2);
    GameObject& entry = *Panel("Motion").Find("Block Ins RotateAxis");
    const Rect shown = RectTransform::Of(entry)->WorldRect();
    // The grab point is kept as a fraction because the entry is drawn smaller than the block. If
    // an entry 200 wide is grabbed 140 from its left edge, a block 300 wide must have its left
    // edge 210 left of the pointer. At 70 percent, a block merely centred on the pointer would be
    // off by a fifth of its width.
    const Vector2 grab { shown.x + shown.width * 0.7f, shown.y + shown.height * 0.5f };
    harness.MovePointer(grab);
    harness.Press();
    harness.Step();
    // Just past the drag threshold, so the block has not yet followed the pointer far.
    const Vector2 moved = grab + Vector2 { 2, 0 };
    harness.MovePointer(moved);
    harness.Step();
    GameObject* container = QX5_DragDropManager::instance->DraggedObjectsTransform();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->ChildCount(), 1) << "the drag spawned a block";
    const Rect spawned = RectTransform::Of(container->Child(0))->WorldRect();
    const Vector2 full = RectTransform::Of(*Resources::Load("Blocks/Block Ins RotateAxis"))->Size();
    // The two bounds give the full-size check meaning: with a template 300 wide, the entry must
    // measure between 150 and 285. That rules out both an entry shrunk to almost nothing and one
    // that was never scaled down.
    EXPECT_GT(shown.width, full.x * 0.5f);
    EXPECT_LT(shown.width, full.x * 0.95f) << "the entry is shown smaller";
    EXPECT_NEAR(spawned.width, full.x, 1) << "the block is full size";
    EXPECT_NEAR(moved.x, spawned.x + spawned.width * 0.7f, 3) << "the grabbed spot is under the pointer";
    EXPECT_NEAR(moved.y, spawned.y + spawned.height * 0.5f, 3);
    harness.Release();
    harness.Step();
}

TEST_F(PaletteTest, CreatedVariablesGetEntriesThatSpawnTheirVariable)
{
    GameObject& panel = Panel("Variables");
    auto* newPanel = panel.GetComponentInChildren<QX5_UI_NewVariablePanel>(IncludeInactive::Yes);
    ASSERT_NE(newPanel, nullptr) << "the new-variable panel sits in the Variables category";
    // Index 0 matters further down, where the panel of the created variable is expected directly
    // beneath it as child 1.
    EXPECT_EQ(newPanel->Owner().SiblingIndex(), 0);
    EXPECT_EQ(harness.GetWorld().FindObjectsOfType<QX5_UI_NewVariablePanel>(IncludeInactive::Yes).size(), 1u);

    harness.Click(Centre(Button("Variables")));
    newPanel->CreateVariable("speed");
    harness.Step(2);
    GameObject& variablePanel = panel.Child(1);
    auto* drag = variablePanel.GetComponentInChildren<QX5_DragSelectionVariable>();
    ASSERT_NE(drag, nullptr) << "the panel's block is a palette entry";
    EXPECT_EQ(variablePanel.GetComponentInChildren<I_QX5_Block>(), nullptr);

    // Dragging it out spawns a variable block named like the panel.
    GameObject& entry = drag->Owner();
    Rect r = RectTransform::Of(entry)->WorldRect();
    // Six units inside the corner of the entry, so the press lands on the block itself.
    Vector2 from { r.x + 6, r.YMax() - 6 };
    // Released with the pointer over the programming area, between the palette and the stage.
    harness.Drag(from, { 650, 400 }, 8);
    harness.Step(3);
    auto& env = *scene.programmingEnv;
    // Refreshes the environment's list after the drop; the assertion after it guards the call to
    // back().
    env.UpdateBlocksList();
    ASSERT_FALSE(env.BlocksList().empty());
    GameObject& spawned = env.BlocksList().back()->Transform();
    // The object is named after its template, not after the variable, so only the label checked
    // below tells which variable it stands for.
    EXPECT_EQ(spawned.Name(), "Block Op Variable");
    auto label = QX5_Text::GetQX5TextInChildren(spawned);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "speed");
}

// Entries showed empty dropdowns where their blocks fill them at run time: the play-sound
// entry read nothing (its block "Laser"), and the set and change entries stayed empty until a
// block was dropped. A long name is cut with an ellipsis in the palette's variable block.
TEST_F(PaletteTest, EntriesShowTheChoicesTheirBlocksWillHave)
{
    // The entry number is a child index within the panel. A missing dropdown yields a readable
    // marker instead of a null dereference, so the comparison fails and prints it.
    auto caption = [this](std::string_view panel, int entry) {
        GameObject* dropdown = Panel(panel).Child(entry).Find("Section 0/Header/Dropdown");
        return dropdown ? dropdown->GetComponent<Dropdown>()->CaptionText()->GetText() : std::string("(no dropdown)");
    };
    EXPECT_EQ(caption("Looks and Sound", 2), "Laser");

    harness.Click(Centre(Button("Variables")));
    auto* newPanel = Panel("Variables").GetComponentInChildren<QX5_UI_NewVariablePanel>();
    newPanel->CreateVariable("speed");
    const std::string longName = "the number of stars collected so far";
    newPanel->CreateVariable(longName);
    harness.Step(2);
    // Under the new-variable panel: the two variable panels, then set and change.
    EXPECT_EQ(caption("Variables", 3), "speed");
    EXPECT_EQ(caption("Variables", 4), "speed");
    auto* choices = Panel("Variables").Child(3).Find("Section 0/Header/Dropdown")->GetComponent<Dropdown>();
    // Options follow creation order: "speed" is 0 and the long name is 1. The assertion keeps
    // index 1 in range.
    ASSERT_EQ(choices->Options().size(), 2u);
    EXPECT_EQ(choices->Options()[1].text, longName);

    // Panels are stacked newest first, unlike the dropdown's options: the long name was created
    // last, so its panel is child 1 and "speed" has moved down to child 2.
    GameObject& block = Panel("Variables").Child(1).Child(0);
    GameObject& label = *block.Find("Section 0/Header/VariableLabel");
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), longName) << "the name itself is whole";
    float labelRight = RectTransform::Of(label)->WorldRect().XMax();
    EXPECT_LE(labelRight, RectTransform::Of(*block.Find("Section 0/Header"))->WorldRect().XMax()) << "the name stays inside its block";
    // The label's own text stays whole, so the ellipsis can only be seen in what is drawn. The
    // loops find the item that belongs to the label and take the last run of its first line. If
    // the label is not drawn at all, the string stays empty and the final check fails too.
    DrawList list;
    BuildDrawList(harness.GetWorld(), list);
    std::string drawn;
    for (const DrawCanvas& canvas : list.canvases)
        for (const DrawItem& item : canvas.items)
            if (item.object == &label && !item.text.lines.empty())
                drawn = item.text.lines.front().runs.back().text;
    EXPECT_TRUE(drawn.ends_with("\u2026")) << "drawn as '" << drawn << "'";
}

} // namespace
} // namespace qx5::test
