// A child's whole session in the real programming scene, by pointer input only: blocks dragged
// out of the palette and snapped under the starting trigger, numbers typed into their inputs,
// an option chosen in a dropdown, Play pressed, the program saved, cleared and loaded back
// through the menus, the block menu opened on a block. The model is only read, for the results.
#include "content/blocks_control.h"
#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_ui_block_context_menu.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "engine/data_folder.h"
#include "engine/failure.h"
#include "engine/key_code.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_programming_env.h"
#include "persistence/qx5_blocks_serializer.h"
#include "runtime/qx5_blocks_stack.h"
#include "support/harness.h"
#include "support/screen_points.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qx5::test {
namespace {

// A point just inside an object's top-left corner: where a block is gripped, and where a
// gripped block's corner should go to snap onto a spot there.
Vector2 Grip(const GameObject& object) { return TopLeft(object) + Vector2 { 6, -6 }; }

// How the pointer is worked: the mouse's left button, or finger 0 on a touch screen.
enum class Pointer { Mouse, Touch };

class E2eProgramming : public ::testing::Test {
protected:
    E2eProgramming()
    {
        dataFolder = std::filesystem::temp_directory_path()
            / ("qx5_e2e_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        // Before the scene: the menus take their save folder when they are made.
        DataFolder::Set(dataFolder);
        // One canvas unit per screen pixel.
        Screen::SetSize(kProgrammingCanvasResolution);
        // Other suites switch the starting trigger off for the process; a child starts with it.
        RegisterContent();
        AddControlSceneParts();
        scene = BuildProgrammingScene(harness.GetWorld());
        harness.Step(2);
    }
    ~E2eProgramming() override
    {
        DataFolder::Set({});
        std::filesystem::remove_all(dataFolder);
    }

    World& GetWorld() { return harness.GetWorld(); }
    GameObject& Env() { return scene.programmingEnv->Transform(); }
    GameObject& Find(const std::string& path)
    {
        GameObject* object = GetWorld().Find(path);
        if (!object)
            throw MissingReference("no '" + path + "' in the scene");
        return *object;
    }
    GameObject& Toolbar(const std::string& name) { return Find("Canvas/Stage/Toolbar/" + name); }
    QX5_UI_ContextMenuManager& Menus() { return *QX5_UI_ContextMenuManager::instance; }
    GameObject& SaveLoadMenu() { return Find("Canvas/ContextMenus/SaveLoadContextMenu"); }

    // The top-level stacks of the environment, in child order.
    std::vector<GameObject*> Triggers()
    {
        std::vector<GameObject*> triggers;
        for (auto& child : Env().Children())
            if (child->GetComponent<QX5_BlocksStack>())
                triggers.push_back(child.get());
        return triggers;
    }
    GameObject& StartingTrigger()
    {
        std::vector<GameObject*> triggers = Triggers();
        if (triggers.empty())
            throw MissingReference("no trigger in the environment");
        return *triggers.front();
    }
    // Blocks of a template anywhere in the environment.
    int CountBlocks(const std::string& templateName)
    {
        int count = 0;
        for (auto* block : Env().GetComponentsInChildren<I_QX5_Block>())
            count += block->Transform().Name() == templateName ? 1 : 0;
        return count;
    }
    // Input `input` of a block's first header, counting the active inputs in child order.
    static GameObject& InputOf(GameObject& block, int input = 0)
    {
        int seen = 0;
        for (auto& child : ProgramBuilder::Header(block).Children())
            if (child->ActiveSelf() && child->GetComponent<I_QX5_BlockSectionHeaderInput>() && seen++ == input)
                return *child;
        throw IndexOutOfRange("'" + block.Name() + "' has no input " + std::to_string(input));
    }

    // --- the pointer ---
    void Down(Vector2 at)
    {
        if (pointer == Pointer::Mouse) {
            harness.MovePointer(at);
            harness.Step();
            harness.Press();
        } else {
            harness.TouchAt(0, TouchPhase::Began, at);
        }
        harness.Step();
    }
    void MoveTo(Vector2 at)
    {
        if (pointer == Pointer::Mouse)
            harness.MovePointer(at);
        else
            harness.TouchAt(0, TouchPhase::Moved, at);
        harness.Step();
    }
    void Up(Vector2 at)
    {
        if (pointer == Pointer::Mouse)
            harness.Release();
        else
            harness.TouchAt(0, TouchPhase::Ended, at);
        harness.Step(3);
    }
    void Tap(Vector2 at)
    {
        Down(at);
        Up(at);
    }
    void Tap(const GameObject& object) { Tap(Centre(object)); }
    // The first move is one pixel: what is picked up keeps its offset from the pointer as it is
    // at the end of that frame.
    void DragTo(Vector2 from, Vector2 to, int steps = 8)
    {
        Down(from);
        Vector2 start = from + Vector2 { 1, 0 };
        MoveTo(start);
        for (int i = 1; i <= steps; ++i)
            MoveTo(start + (to - start) * (float(i) / float(steps)));
        Up(to);
    }

    // --- what a child does ---
    void ShowCategory(const std::string& name) { Tap(Find("Canvas/Palette/Categories/" + name)); }
    GameObject& PaletteEntry(const std::string& templateName)
    {
        for (auto* entry : Find("Canvas/Palette").GetComponentsInChildren<QX5_UI_SelectionBlock>())
            if (entry->blockTemplatePath == "Blocks/" + templateName)
                return entry->Owner();
        throw MissingReference("no palette entry '" + templateName + "' shown");
    }
    // Drags a block of the category out of the palette so its corner lands on target's.
    void DragFromPalette(const std::string& category, const std::string& templateName, const GameObject& target)
    {
        ShowCategory(category);
        DragTo(Grip(PaletteEntry(templateName)), Grip(target));
    }
    void TypeInto(GameObject& field, const std::string& text)
    {
        Tap(field);
        harness.Type(text);
        harness.Step();
        harness.HoldKey(KeyCode::Return);
        harness.Step();
        harness.ReleaseKey(KeyCode::Return);
        harness.Step();
    }
    void Choose(GameObject& dropdownObject, const std::string& option)
    {
        Tap(dropdownObject);
        GameObject* list = dropdownObject.GetComponent<Dropdown>()->ListObject();
        ASSERT_NE(list, nullptr) << "the tap opens the list";
        for (auto* toggle : list->GetComponentsInChildren<Toggle>())
            if (auto* label = toggle->Owner().GetComponentInChildren<TextWidget>(); label && label->GetText() == option) {
                Tap(toggle->Owner());
                return;
            }
        FAIL() << "no option '" << option << "' in the list";
    }
    void PressPlay() { Tap(Toolbar("Play")); }

    // Play, then the ship's position once the program has long ended.
    Vector3 Play()
    {
        PressPlay();
        harness.Step(30);
        return scene.spacecraft->Position();
    }
    static void ExpectAt(Vector3 position, Vector3 expected)
    {
        EXPECT_NEAR(position.x, expected.x, 1e-3f);
        EXPECT_NEAR(position.y, expected.y, 1e-3f);
        EXPECT_NEAR(position.z, expected.z, 1e-3f);
    }

    // when Play clicked { repeat 4 { move forward 2; turn Right } }, all by dragging.
    void BuildSquare()
    {
        GameObject& trigger = StartingTrigger();
        DragFromPalette("Control", "Block Ins Repeat", ProgramBuilder::Body(trigger));
        GameObject& body = ProgramBuilder::Body(trigger);
        ASSERT_EQ(body.ChildCount(), 1);
        GameObject& repeat = body.Child(0);
        ASSERT_EQ(repeat.Name(), "Block Ins Repeat");
        TypeInto(InputOf(repeat), "4");

        DragFromPalette("Motion", "Block Ins MoveForward", ProgramBuilder::Body(repeat));
        GameObject& loop = ProgramBuilder::Body(repeat);
        ASSERT_EQ(loop.ChildCount(), 1);
        GameObject& move = loop.Child(0);
        ASSERT_EQ(move.Name(), "Block Ins MoveForward");
        TypeInto(InputOf(move), "2");

        // Right under the move: onto the area below it.
        DragFromPalette("Motion", "Block Ins TurnDirection", *move.Find("OuterArea"));
        ASSERT_EQ(loop.ChildCount(), 2);
        ASSERT_EQ(&loop.Child(0), &move);
        GameObject& turn = loop.Child(1);
        ASSERT_EQ(turn.Name(), "Block Ins TurnDirection");
        Choose(InputOf(turn), "Right");
        ASSERT_EQ(InputOf(turn).GetComponent<Dropdown>()->SelectedText(), "Right");
        harness.Step(5);
    }

    // The square's blocks, under the first trigger, as the child left them.
    void ExpectSquare()
    {
        GameObject& body = ProgramBuilder::Body(StartingTrigger());
        ASSERT_EQ(body.ChildCount(), 1);
        GameObject& repeat = body.Child(0);
        ASSERT_EQ(repeat.Name(), "Block Ins Repeat");
        EXPECT_EQ(InputOf(repeat).GetComponent<InputField>()->GetText(), "4");
        GameObject& loop = ProgramBuilder::Body(repeat);
        ASSERT_EQ(loop.ChildCount(), 2);
        ASSERT_EQ(loop.Child(0).Name(), "Block Ins MoveForward");
        EXPECT_EQ(InputOf(loop.Child(0)).GetComponent<InputField>()->GetText(), "2");
        ASSERT_EQ(loop.Child(1).Name(), "Block Ins TurnDirection");
        EXPECT_EQ(InputOf(loop.Child(1)).GetComponent<Dropdown>()->SelectedText(), "Right");
    }
    void ExpectHomeFacingForward(Vector3 end)
    {
        ExpectAt(end, Vector3::Zero());
        ExpectAt(scene.spacecraft->Forward(), Vector3::Forward());
    }
    // A whole program runs within a frame, so whether the loop ran and which way it turned
    // shows where three sides of the square end: 4 retyped to 3, from home facing forward.
    void ExpectThreeSidesEndToTheRight()
    {
        TypeInto(InputOf(ProgramBuilder::Body(StartingTrigger()).Child(0)), "3");
        ExpectAt(Play(), { 2, 0, 0 });
        ExpectAt(scene.spacecraft->Forward(), { -1, 0, 0 });
    }

    // A move forward dragged under the trigger and given 5 flies the ship 5 ahead.
    void FlyFiveAhead()
    {
        GameObject& body = ProgramBuilder::Body(StartingTrigger());
        DragFromPalette("Motion", "Block Ins MoveForward", body);
        ASSERT_EQ(body.ChildCount(), 1) << "the block snapped into the trigger's body";
        GameObject& move = body.Child(0);
        ASSERT_EQ(move.Name(), "Block Ins MoveForward");
        TypeInto(InputOf(move), "5");
        EXPECT_EQ(InputOf(move).GetComponent<InputField>()->GetText(), "5");

        ExpectAt(Play(), { 0, 0, 5 });
    }

    // Saves the program through the menu under name, and closes the menu.
    void SaveAs(const std::string& name)
    {
        Tap(Toolbar("SaveLoad"));
        ASSERT_TRUE(Menus().IsActive());
        GameObject& menu = SaveLoadMenu();
        TypeInto(*menu.Find("FileName"), name);
        Tap(*menu.Find("DefaultButtons/Save"));
        Tap(*menu.Find("DefaultButtons/Cancel"));
        ASSERT_FALSE(Menus().IsActive());
    }
    // Opens the menu, chooses the listed file and taps Load.
    void ChooseAndLoad(const std::string& fileName)
    {
        Tap(Toolbar("SaveLoad"));
        ASSERT_TRUE(Menus().IsActive());
        GameObject& menu = SaveLoadMenu();
        GameObject* entry = nullptr;
        for (auto* toggle : menu.Find("Files")->GetComponentsInChildren<Toggle>())
            if (auto* label = toggle->Owner().GetComponentInChildren<TextWidget>(); label && label->GetText() == fileName)
                entry = &toggle->Owner();
        ASSERT_NE(entry, nullptr) << "'" << fileName << "' is listed";
        Tap(*entry);
        Tap(*menu.Find("DefaultButtons/Load"));
    }
    void SettleLoad()
    {
        for (int i = 0; i < 60 && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
            harness.Step();
        harness.Step(5);
    }

    Harness harness;
    ProgrammingScene scene;
    std::filesystem::path dataFolder;
    Pointer pointer { Pointer::Mouse };
};

TEST_F(E2eProgramming, DraggedMoveWithATypedNumberFliesTheShip) { FlyFiveAhead(); }

TEST_F(E2eProgramming, TouchDragsTheMoveInAndPlaysIt)
{
    pointer = Pointer::Touch;
    FlyFiveAhead();
}

TEST_F(E2eProgramming, RepeatedMovesAndRightTurnsFlyASquareBackHome)
{
    BuildSquare();
    ExpectSquare();
    ExpectHomeFacingForward(Play());
    ExpectThreeSidesEndToTheRight();
}

TEST_F(E2eProgramming, SavedProgramComesBackAfterClearingAndRunsTheSame)
{
    BuildSquare();
    ExpectHomeFacingForward(Play());

    Tap(Toolbar("SaveLoad"));
    ASSERT_TRUE(Menus().IsActive());
    GameObject& menu = SaveLoadMenu();
    TypeInto(*menu.Find("FileName"), "square");
    Tap(*menu.Find("DefaultButtons/Save"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder / "Qexlo" / "Saves" / "square.QX5"));
    Tap(*menu.Find("DefaultButtons/Cancel"));
    ASSERT_FALSE(Menus().IsActive());

    // The first tap only arms the clear.
    Tap(Toolbar("ClearAll"));
    EXPECT_EQ(Triggers().size(), 1u);
    Tap(Toolbar("ClearAll"));
    harness.Step(2);
    ASSERT_TRUE(Triggers().empty());
    EXPECT_EQ(CountBlocks("Block Ins MoveForward"), 0);

    Tap(Toolbar("SaveLoad"));
    ASSERT_TRUE(Menus().IsActive());
    GameObject* entry = nullptr;
    for (auto* toggle : menu.Find("Files")->GetComponentsInChildren<Toggle>())
        if (auto* label = toggle->Owner().GetComponentInChildren<TextWidget>(); label && label->GetText() == "square.QX5")
            entry = &toggle->Owner();
    ASSERT_NE(entry, nullptr) << "the saved file is listed";
    Tap(*entry);
    Tap(*menu.Find("DefaultButtons/Load"));
    EXPECT_FALSE(Menus().IsActive()) << "a load closes the menu";
    for (int i = 0; i < 60 && QX5_BlocksSerializer::PendingRestores() > 0; ++i)
        harness.Step();
    harness.Step(5);
    ASSERT_EQ(Triggers().size(), 1u);
    ExpectSquare();
    ExpectHomeFacingForward(Play());
    ExpectThreeSidesEndToTheRight();
}

// Both ways to ask for the block menu: the right button, and holding the left one still.
TEST_F(E2eProgramming, BlockMenuOnADraggedBlockDuplicatesIt)
{
    GameObject& body = ProgramBuilder::Body(StartingTrigger());
    DragFromPalette("Motion", "Block Ins MoveForward", body);
    ASSERT_EQ(body.ChildCount(), 1);
    GameObject& move = body.Child(0);

    struct Case {
        const char* name;
        bool longPress;
    };
    int copies = 1;
    for (Case c : { Case { "right click", false }, Case { "long press", true } }) {
        SCOPED_TRACE(c.name);
        harness.MovePointer(Grip(move));
        harness.Step();
        if (c.longPress) {
            harness.Press();
            harness.Step(60); // a second, past the 0.6 s hold
            harness.Release();
            harness.Step(2);
        } else {
            harness.Click(Grip(move), 1);
            harness.Step();
        }
        ASSERT_TRUE(Menus().IsActive());
        auto* menu = dynamic_cast<QX5_UI_BlockContextMenu*>(Menus().CurrentContextMenu());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->TargetBlock(), move.GetComponent<I_QX5_Block>());
        Tap(*menu->Owner().Find("Duplicate"));
        harness.Step(2);
        EXPECT_FALSE(Menus().IsActive());
        EXPECT_EQ(CountBlocks("Block Ins MoveForward"), ++copies);
        EXPECT_EQ(body.ChildCount(), 1) << "the original stays where it was";
    }
}

// Where the pointer is at the release decides, not where the block's edge is: a block gripped
// at its right end and let go just inside the programming area still hangs over the palette
// with its left edge, and used to vanish; one let go over the 3D stage used to stay hidden
// under it.
TEST_F(E2eProgramming, ADropKeepsTheBlockOnlyWithThePointerOverTheProgrammingArea)
{
    Rect area = RectTransform::Of(Find("Canvas/ProgrammingView"))->WorldRect();
    Vector2 stage = Centre(Find("Canvas/Stage/Stage3D/WorldView"));
    struct Case {
        const char* name;
        const char* category;
        const char* templateName;
        Vector2 release;
        bool kept;
    };
    const Case cases[] = {
        { "just inside the area, the edge over the palette", "Motion", "Block Ins MoveForward", { area.x + 20, area.y + area.height / 2 }, true },
        { "over the palette", "Motion", "Block Ins MoveForward", { area.x - 60, area.y + area.height / 2 }, false },
        { "over the 3D stage", "Motion", "Block Ins MoveForward", stage, false },
        { "over the toolbar", "Motion", "Block Ins MoveForward", Centre(Find("Canvas/Stage/Toolbar")), false },
        { "a trigger over the 3D stage", "Events", "Block Ins WhenKeyPressed", stage, false },
        { "a trigger just inside the area", "Events", "Block Ins WhenKeyPressed", { area.x + 20, area.y + 60 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = CountBlocks(c.templateName);
        ShowCategory(c.category);
        GameObject& entry = PaletteEntry(c.templateName);
        Rect grip = RectTransform::Of(entry)->WorldRect();
        DragTo({ grip.XMax() - 8, grip.YMax() - 8 }, c.release);
        harness.Step(2);
        EXPECT_EQ(CountBlocks(c.templateName), before + (c.kept ? 1 : 0));
        if (c.kept) {
            GameObject& dropped = Env().Child(Env().ChildCount() - 1);
            EXPECT_LT(TopLeft(dropped).x, area.x) << "the block's edge still lies over the palette";
        }
    }
}

// The programming area pans like a map: a drag on its empty background with the left button,
// one finger or the middle button moves the program; a drag that starts on a block moves the
// block, not the view; a wheel notch moves it by about a row of blocks.
TEST_F(E2eProgramming, DraggingTheBackgroundPansAndTheWheelScrollsByARowOfBlocks)
{
    Rect area = RectTransform::Of(Find("Canvas/ProgrammingView"))->WorldRect();
    const Vector2 empty { area.x + 300, area.y + 150 };
    // Left and up: the view starts at the program's top-left corner.
    const Vector2 backgroundPan { -200, 150 };
    struct Case {
        const char* name;
        Pointer pointer;
        int button;
        bool onBlock;
    };
    const Case cases[] = {
        // First, while the starting trigger is still in sight; dragged right, into the area.
        { "left button on a block", Pointer::Mouse, 0, true },
        { "left button on the background", Pointer::Mouse, 0, false },
        { "one finger on the background", Pointer::Touch, 0, false },
        { "middle button on the background", Pointer::Mouse, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointer = c.pointer;
        GameObject& trigger = StartingTrigger();
        Vector2 triggerLocal = RectTransform::Of(trigger)->AnchoredPosition();
        Vector2 envBefore = TopLeft(Env());
        Vector2 from = c.onBlock ? Grip(trigger) : empty;
        Vector2 pan = c.onBlock ? Vector2 { 150, -100 } : backgroundPan;
        if (c.button == 2) {
            harness.MovePointer(from);
            harness.Step();
            harness.Press(2);
            harness.Step();
            for (int i = 1; i <= 8; ++i) {
                harness.MovePointer(from + pan * (float(i) / 8));
                harness.Step();
            }
            harness.Release(2);
            harness.Step(3);
        } else {
            DragTo(from, from + pan);
        }
        harness.Step(30); // nothing coasts on
        Vector2 moved = TopLeft(Env()) - envBefore;
        if (c.onBlock) {
            EXPECT_NEAR(moved.x, 0, 0.5f);
            EXPECT_NEAR(moved.y, 0, 0.5f);
            EXPECT_GT(Vector2::Distance(RectTransform::Of(StartingTrigger())->AnchoredPosition(), triggerLocal), 100) << "the block moved";
        } else {
            // The drag begins a few pixels after the press; the view follows from there.
            EXPECT_NEAR(moved.x, pan.x, 30);
            EXPECT_NEAR(moved.y, pan.y, 30);
            EXPECT_FLOAT_EQ(RectTransform::Of(trigger)->AnchoredPosition().x, triggerLocal.x) << "the blocks stay where they were in the program";
            EXPECT_FLOAT_EQ(RectTransform::Of(trigger)->AnchoredPosition().y, triggerLocal.y);
        }
    }

    Vector2 before = TopLeft(Env());
    harness.MovePointer(empty);
    harness.Step();
    harness.GetInput().QueueScroll({ 0, -1 }); // one notch towards the child: further down
    harness.Step();
    EXPECT_NEAR(TopLeft(Env()).y - before.y, 50, 0.5f);
}

// Typing "alfa" as a variable's name used to run "when key A pressed" twice: the keys typed
// into a field are the field's. The Return that ends the edit stays hidden too while held.
TEST_F(E2eProgramming, KeysTypedIntoAFieldDoNotStartKeyScripts)
{
    Rect area = RectTransform::Of(Find("Canvas/ProgrammingView"))->WorldRect();
    ShowCategory("Events");
    Rect entry = RectTransform::Of(PaletteEntry("Block Ins WhenKeyPressed"))->WorldRect();
    DragTo({ entry.x + 8, entry.YMax() - 8 }, { area.x + 40, area.y + 200 });
    std::vector<GameObject*> triggers = Triggers();
    ASSERT_EQ(triggers.size(), 2u);
    GameObject& keyTrigger = *triggers.back();
    ASSERT_EQ(keyTrigger.Name(), "Block Ins WhenKeyPressed");
    DragFromPalette("Motion", "Block Ins MoveForward", ProgramBuilder::Body(keyTrigger));
    ASSERT_EQ(ProgramBuilder::Body(keyTrigger).ChildCount(), 1);

    auto typeKey = [&](KeyCode key, const char* text) {
        harness.HoldKey(key);
        harness.Type(text);
        harness.Step();
        harness.ReleaseKey(key);
        harness.Step();
    };
    ShowCategory("Variables");
    auto* name = Find("Canvas/Palette").GetComponentInChildren<InputField>();
    ASSERT_NE(name, nullptr);
    Tap(name->Owner());
    ASSERT_TRUE(name->IsFocused());
    for (auto [key, text] : { std::pair { KeyCode::A, "a" }, { KeyCode::L, "l" }, { KeyCode::F, "f" }, { KeyCode::A, "a" } })
        typeKey(key, text);
    EXPECT_EQ(name->GetText(), "alfa");
    harness.HoldKey(KeyCode::A); // held on into the end of the edit
    harness.Step(5);
    harness.HoldKey(KeyCode::Return);
    harness.Step();
    EXPECT_FALSE(name->IsFocused());
    harness.Step(5);
    ExpectAt(scene.spacecraft->Position(), Vector3::Zero());

    // Once the field is done, a fresh press of A is the game's again.
    harness.ReleaseKey(KeyCode::Return);
    harness.ReleaseKey(KeyCode::A);
    harness.Step();
    harness.HoldKey(KeyCode::A);
    harness.Step(3);
    harness.ReleaseKey(KeyCode::A);
    harness.Step(3);
    EXPECT_GT(scene.spacecraft->Position().z, 0.5f);
}

// Loading used to lay the file's blocks over the program: the screen showed one stack and Play
// ran both. With blocks in the environment, Load asks; Replace clears first, Add keeps both,
// Cancel changes nothing.
TEST_F(E2eProgramming, LoadAsksWhetherToReplaceOrAddToTheProgram)
{
    FlyFiveAhead();
    SaveAs("five");
    TypeInto(InputOf(ProgramBuilder::Body(StartingTrigger()).Child(0)), "3");

    struct Case {
        const char* name;
        const char* choice;
        std::size_t triggers;
        float flies;
    };
    const Case cases[] = {
        { "cancel", "Cancel", 1, 3 },
        { "replace", "Replace", 1, 5 },
        { "add", "Add", 2, 10 },
    };
    GameObject& menu = SaveLoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseAndLoad("five.QX5");
        ASSERT_TRUE(Menus().IsActive()) << "the menu asks first";
        ASSERT_TRUE(menu.Find("ConfirmLoad")->ActiveSelf());
        EXPECT_FALSE(menu.Find("DefaultButtons")->ActiveSelf());
        Tap(*menu.Find(std::string("ConfirmLoad/") + c.choice));
        if (Menus().IsActive()) {
            EXPECT_TRUE(menu.Find("DefaultButtons")->ActiveSelf()) << "a cancelled load goes back to the menu";
            Tap(*menu.Find("DefaultButtons/Cancel"));
        }
        SettleLoad();
        EXPECT_EQ(Triggers().size(), c.triggers);
        float before = scene.spacecraft->Position().z;
        EXPECT_NEAR(Play().z - before, c.flies, 1e-3f);
    }

    // Replacing by a file that does not load keeps the program.
    std::ofstream(dataFolder / "Qexlo" / "Saves" / "broken.QX5") << "<Block><blockName>Block Ins MoveForward</blockName>\n#\n<Blo";
    ChooseAndLoad("broken.QX5");
    Tap(*menu.Find("ConfirmLoad/Replace"));
    EXPECT_TRUE(menu.Find("DefaultButtons")->ActiveSelf()) << "back to the menu";
    EXPECT_EQ(menu.Find("Message")->GetComponent<Text>()->GetText(), "This program could not be opened.");
    Tap(*menu.Find("DefaultButtons/Cancel"));
    SettleLoad();
    EXPECT_EQ(Triggers().size(), 2u);

    // Replacing makes room first: the blocks being cleared no longer count against the size
    // limit (they did, so a program that fitted was refused after the clear, leaving nothing).
    QX5_BlocksSerializer::SetMaxProgramBlocks(3);
    ChooseAndLoad("five.QX5");
    Tap(*menu.Find("ConfirmLoad/Replace"));
    SettleLoad();
    EXPECT_EQ(Triggers().size(), 1u) << "two blocks replace four under a limit of three";

    // A file with more blocks than a program may hold is refused before the clear.
    QX5_BlocksSerializer::SetMaxProgramBlocks(1);
    ChooseAndLoad("five.QX5");
    Tap(*menu.Find("ConfirmLoad/Replace"));
    EXPECT_EQ(menu.Find("Message")->GetComponent<Text>()->GetText(), "This program is too big to open.");
    Tap(*menu.Find("DefaultButtons/Cancel"));
    QX5_BlocksSerializer::SetMaxProgramBlocks(QX5_BlocksSerializer::kDefaultMaxProgramBlocks);
    SettleLoad();
    EXPECT_EQ(Triggers().size(), 1u) << "the program is kept";
}

// A child who has only the starting trigger has nothing to lose: the load goes ahead without a
// question and takes that trigger's place instead of lying on top of it.
TEST_F(E2eProgramming, LoadIntoAnUntouchedStartReplacesItWithoutAsking)
{
    FlyFiveAhead();
    SaveAs("five");
    GameObject& move = ProgramBuilder::Body(StartingTrigger()).Child(0);
    ShowCategory("Motion");
    DragTo(Grip(move), Centre(Find("Canvas/Palette")));
    ASSERT_EQ(ProgramBuilder::Body(StartingTrigger()).ChildCount(), 0) << "back to the untouched start";

    ChooseAndLoad("five.QX5");
    EXPECT_FALSE(Menus().IsActive()) << "no question: the load closes the menu";
    SettleLoad();
    ASSERT_EQ(Triggers().size(), 1u);
    float before = scene.spacecraft->Position().z;
    EXPECT_NEAR(Play().z - before, 5, 1e-3f);
}

// Code files keep corners in pixels of the window they were saved in. A program saved at
// 1280x720 with one stack at the top-left and one block at the bottom-right of the area used
// to load in other windows under the palette, above the window or past the environment's
// edge. After a load every block lies where scrolling reaches it, and the view shows the
// program's top-left.
TEST_F(E2eProgramming, ALoadedProgramLiesInSightInEveryWindowSize)
{
    FlyFiveAhead();
    Rect area = RectTransform::Of(Find("Canvas/ProgrammingView"))->WorldRect();
    ShowCategory("Motion");
    Rect entry = RectTransform::Of(PaletteEntry("Block Ins TurnDirection"))->WorldRect();
    DragTo({ entry.x + 8, entry.YMax() - 8 }, { area.XMax() - 60, area.y + 40 });
    ASSERT_EQ(CountBlocks("Block Ins TurnDirection"), 1);
    SaveAs("corners");

    struct Case {
        const char* name;
        Vector2 size;
    };
    const Case cases[] = {
        { "800x600", { 800, 600 } },
        { "1920x1080", { 1920, 1080 } },
        { "720x1280", { 720, 1280 } },
        { "1280x720 again", { 1280, 720 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.size);
        harness.Step(2);
        ChooseAndLoad("corners.QX5");
        Tap(*SaveLoadMenu().Find("ConfirmLoad/Replace"));
        SettleLoad();
        ASSERT_EQ(Triggers().size(), 1u);
        ASSERT_EQ(CountBlocks("Block Ins TurnDirection"), 1);
        Rect env = RectTransform::Of(Env())->WorldRect();
        Rect view = RectTransform::Of(Find("Canvas/ProgrammingView/Viewport"))->WorldRect();
        for (auto& child : Env().Children()) {
            if (!child->ActiveSelf() || !child->GetComponent<I_QX5_Block>())
                continue;
            SCOPED_TRACE(child->Name());
            Vector2 corner = TopLeft(*child);
            EXPECT_TRUE(env.Contains(corner)) << "within reach of scrolling";
        }
        Vector2 start = TopLeft(StartingTrigger());
        EXPECT_TRUE(view.Contains(start)) << "the program's top-left stack is in sight";
    }
    Screen::SetSize(kProgrammingCanvasResolution);
}

} // namespace
} // namespace qx5::test
