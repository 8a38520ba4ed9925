// The editor in the real programming scene, driven by scripted pointer input: palette drags
// into a body, trigger drops over the environment and the palette, the block menu opened by a
// long press (which freezes dragging) and its duplicate and delete entries.
#include "content/palette_content.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "content/programming_scene_editor.h"
#include "editor/qx5_drag_drop_manager.h"
#include "editor/qx5_ui_selection_block.h"
#include "editor_ui/qx5_ui_block_context_menu.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "model/i_qx5_block.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_programming_env.h"
#include "runtime/qx5_blocks_stack.h"
#include "runtime/qx5_execution_manager.h"
#include "support/editor_event_counter.h"
#include "support/harness.h"
#include "support/screen_points.h"
#include "ui/screen.h"
#include "ui/scroll_rect.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

namespace qx5::test {
namespace {

using EditorEvents = EventCounter;

// A point on a block's first header, screen pixels.
Vector2 Grip(const GameObject& block) { return TopLeft(block) + Vector2 { 6, -6 }; }

class EditorSceneTest : public ::testing::Test {
protected:
    EditorSceneTest()
    {
        // One canvas unit per screen pixel.
        Screen::SetSize(kProgrammingCanvasResolution);
        AddEditorSceneParts();
        scene = BuildProgrammingScene(harness.GetWorld());
        events = &harness.GetWorld().Spawn(GameObject::Make("EditorEvents")).AddComponent<EditorEvents>();
        harness.Step(2);
    }

    QX5_ProgrammingEnv& Env() { return *scene.programmingEnv; }
    QX5_ExecutionManager& Execution() { return *QX5_ExecutionManager::instance; }
    QX5_UI_ContextMenuManager& Menus() { return *QX5_UI_ContextMenuManager::instance; }
    GameObject& Palette() { return *scene.canvas->Find("Palette"); }

    // A top-level block of the environment with its top-left corner at anchored (x, -y) from
    // the environment's top-left corner, after its first frames.
    GameObject& Place(std::string_view name, Vector2 offset)
    {
        GameObject& block = program.Place(name);
        RectTransform::Of(block)->SetAnchoredPosition({ offset.x, -offset.y });
        harness.Step(2);
        // As a loaded program's triggers are: registered with the execution manager.
        Execution().UpdateBlocksStackList();
        return block;
    }

    int Registered(const GameObject& trigger)
    {
        auto* stack = trigger.GetComponent<QX5_BlocksStack>();
        int count = 0;
        for (auto& ref : Execution().BlocksStacksArray())
            count += ref.Get() == stack ? 1 : 0;
        return count;
    }

    void ShowCategory(std::string_view name)
    {
        harness.Click(Centre(*Palette().Find("Categories/" + std::string(name))));
        harness.Step();
    }

    GameObject* Entry(std::string_view templateName)
    {
        for (auto* entry : Palette().GetComponentsInChildren<QX5_UI_SelectionBlock>(IncludeInactive::Yes))
            if (entry->blockTemplatePath == "Blocks/" + std::string(templateName))
                return &entry->Owner();
        return nullptr;
    }

    // Press at from, hold a frame, move to to in steps (a frame each); the button stays down.
    // The first drag frame moves by firstStep: a quick flick or a touch screen's slop moves far.
    void DragHeld(Vector2 from, Vector2 to, int steps = 8, Vector2 firstStep = { 1, 0 })
    {
        harness.MovePointer(from);
        harness.Step();
        harness.Press();
        harness.Step();
        Vector2 start = from + firstStep;
        harness.MovePointer(start);
        harness.Step();
        for (int i = 1; i <= steps; ++i) {
            harness.MovePointer(start + (to - start) * (float(i) / float(steps)));
            harness.Step();
        }
    }

    void Release()
    {
        harness.Release();
        harness.Step(3);
    }

    Harness harness;
    ProgrammingScene scene;
    ProgramBuilder program { scene };
    EditorEvents* events { nullptr };
};

TEST_F(EditorSceneTest, SceneHoldsTheEditorParts)
{
    auto* manager = QX5_DragDropManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->Raycaster(), nullptr);
    EXPECT_NE(manager->GhostBlockTransform(), nullptr);
    EXPECT_EQ(manager->ProgrammingEnv(), &Env());
    ASSERT_NE(manager->DraggedObjectsTransform(), nullptr);
    ASSERT_FALSE(Menus().ContextMenuArray().empty());
    EXPECT_NE(dynamic_cast<QX5_UI_BlockContextMenu*>(Menus().ContextMenuArray()[0].Get()), nullptr) << "menu 0 is the block menu";
    // The environment is the first child of the scroll view's viewport and its content.
    GameObject* viewport = Env().Transform().Parent();
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(&viewport->Child(0), &Env().Transform());
    auto* scroll = viewport->GetComponentInParent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Content(), RectTransform::Of(Env().Transform()));
}

TEST_F(EditorSceneTest, PaletteEntryDroppedIntoATriggerBodyBecomesItsFirstChild)
{
    GameObject& trigger = Place("Block Ins WhenPlayClicked", { 120, 120 });
    GameObject& existing = program.PlaceInBody(trigger, 0, "Block Ins Wait");
    program.Release();
    harness.Step(3);
    ShowCategory("Motion");
    GameObject* entry = Entry("Block Ins MoveForward");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->ActiveInHierarchy());
    auto* paletteScroll = entry->GetComponentInParent<ScrollRect>();
    ASSERT_NE(paletteScroll, nullptr);

    GameObject& body = ProgramBuilder::Body(trigger);
    // The copy keeps the entry's offset from the pointer, so its top-left lands on the body's.
    DragHeld(Grip(*entry), Grip(body));
    EXPECT_FALSE(paletteScroll->IsEnabled()) << "the palette does not scroll while a block is dragged out of it";
    EXPECT_TRUE(QX5_DragDropManager::instance->GhostBlockTransform()->ActiveInHierarchy());
    Release();

    ASSERT_GE(body.ChildCount(), 2);
    EXPECT_EQ(body.Child(0).Name(), "Block Ins MoveForward");
    EXPECT_EQ(&body.Child(1), &existing);
    EXPECT_TRUE(paletteScroll->IsEnabled()) << "enabled again on the release";
    auto* stack = trigger.GetComponent<QX5_BlocksStack>();
    ASSERT_EQ(stack->InstructionsArray().size(), 3u) << "trigger, move, wait";
    EXPECT_EQ(stack->InstructionsArray()[1].Get(), body.Child(0).GetComponent<I_QX5_Block>()->Instruction());
    EXPECT_EQ(Entry("Block Ins MoveForward"), entry) << "the entry stays in the palette";
}

// The drag starts 80 pixels from the press: a block left where it was at the press would trail
// the pointer by that much and miss the body.
TEST_F(EditorSceneTest, ADraggedBlockCatchesUpWithAFastFirstMove)
{
    GameObject& trigger = Place("Block Ins WhenPlayClicked", { 120, 120 });
    GameObject& loose = Place("Block Ins Wait", { 120, 400 });
    ShowCategory("Motion");
    GameObject* entry = Entry("Block Ins MoveForward");
    ASSERT_NE(entry, nullptr);
    GameObject& body = ProgramBuilder::Body(trigger);

    DragHeld(Grip(*entry), Grip(body), 8, { 60, -50 });
    Release();
    ASSERT_GE(body.ChildCount(), 1);
    EXPECT_EQ(body.Child(0).Name(), "Block Ins MoveForward") << "out of the palette";

    DragHeld(Grip(loose), Grip(body), 8, { -60, 50 });
    Release();
    ASSERT_GE(body.ChildCount(), 2);
    EXPECT_EQ(&body.Child(0), &loose) << "from the programming area";
}

// Near a body the ghost opens a gap there, pushing the blocks below it down; one move further
// the body is out of reach and the pushed block's outer area too, so the ghost goes and the
// blocks move back. Let go there, the block lands under the first block, where it now is.
TEST_F(EditorSceneTest, ABlockLetGoAfterTheGhostLeftLandsWhereTheBlocksStandNow)
{
    GameObject& trigger = Place("Block Ins WhenPlayClicked", { 120, 120 });
    GameObject& first = program.PlaceInBody(trigger, 0, "Block Ins Wait");
    program.Release();
    harness.Step(3);
    ShowCategory("Motion");
    GameObject* entry = Entry("Block Ins MoveForward");
    ASSERT_NE(entry, nullptr);
    GameObject& body = ProgramBuilder::Body(trigger);
    Vector2 bodySpot = TopLeft(body);
    Rect firstRect = RectTransform::Of(first)->WorldRect();
    Vector2 underFirst { firstRect.x, firstRect.y };
    Vector2 nearBody = bodySpot + Vector2 { -34, -15 };
    Vector2 nearUnderFirst = underFirst + Vector2 { -2, 8 };
    ASSERT_GT(Vector2::Distance(nearUnderFirst, bodySpot), 44.f) << "out of the body's reach";

    Vector2 away = bodySpot + Vector2 { -200, 0 };
    DragHeld(Grip(*entry), away);
    I_QX5_Drag* drag = QX5_DragDropManager::instance->CurrentDrag();
    ASSERT_NE(drag, nullptr);
    Vector2 grab = away - drag->RayPoint();
    for (Vector2 corner : { nearBody, nearUnderFirst }) {
        harness.MovePointer(corner + grab);
        harness.Step(3);
    }
    harness.Step(3);
    Release();

    ASSERT_EQ(body.ChildCount(), 2);
    EXPECT_EQ(&body.Child(0), &first);
    EXPECT_EQ(body.Child(1).Name(), "Block Ins MoveForward");
}

TEST_F(EditorSceneTest, PaletteTriggerRegistersOnceOverTheEnvironmentAndVanishesOverThePalette)
{
    struct Case {
        const char* name;
        bool overEnvironment;
    };
    const Case cases[] = { { "over the environment", true }, { "back over the palette", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowCategory("Events");
        GameObject* entry = Entry("Block Ins WhenKeyPressed");
        ASSERT_NE(entry, nullptr);
        Env().UpdateBlocksList();
        std::size_t before = Env().BlocksList().size();
        std::size_t stacksBefore = Execution().BlocksStacksArray().size();
        // Near the left edge of the visible area: other parts may cover its right side.
        Vector2 target = c.overEnvironment ? TopLeft(*Env().Transform().Parent()) + Vector2 { 150, -300 } : Grip(*entry) + Vector2 { 40, -80 };
        DragHeld(Grip(*entry), target);
        Release();
        harness.Step(5);

        Env().UpdateBlocksList();
        EXPECT_EQ(Env().BlocksList().size(), before + (c.overEnvironment ? 1 : 0));
        EXPECT_EQ(Execution().BlocksStacksArray().size(), stacksBefore + (c.overEnvironment ? 1 : 0));
        EXPECT_EQ(QX5_DragDropManager::instance->DraggedObjectsTransform()->ChildCount(), 0) << "nothing left in the container";
        if (!c.overEnvironment)
            continue;
        GameObject& trigger = Env().BlocksList().back()->Transform();
        EXPECT_EQ(Registered(trigger), 1);
        // Moving it within the environment registers nothing again.
        DragHeld(Grip(trigger), Grip(trigger) + Vector2 { 60, -40 });
        Release();
        EXPECT_EQ(Registered(trigger), 1);
    }
}

// The menu's title was the instruction's class ("MoveForward"); it reads the block's first row.
TEST_F(EditorSceneTest, TheBlockMenuTitleReadsTheBlock)
{
    GameObject& rotate = Place("Block Ins RotateAxis", { 300, 200 });
    GameObject& repeat = Place("Block Ins Repeat", { 300, 400 });
    program.PlaceInInput(repeat, 0, "Block Op Sum");
    harness.Step(2);
    EXPECT_EQ(QX5_UI_BlockContextMenu::TitleOfBlock(rotate), "rotate about X axis by 90");
    EXPECT_EQ(QX5_UI_BlockContextMenu::TitleOfBlock(repeat).substr(0, 8), "repeat (") << "a nested operation in parentheses";
}

TEST_F(EditorSceneTest, LongPressOpensTheBlockMenuOnceAndFreezesDragging)
{
    GameObject& block = Place("Block Ins MoveForward", { 300, 200 });
    Vector2 grip = Grip(block);
    Vector2 topLeft = TopLeft(block);
    harness.MovePointer(grip);
    harness.Step();
    harness.Press();
    harness.Step(30); // half a second: no menu yet
    EXPECT_FALSE(Menus().IsActive());
    harness.Step(60); // past 0.6 s, and past the repeat at 1.2 s
    ASSERT_TRUE(Menus().IsActive());
    auto* menu = dynamic_cast<QX5_UI_BlockContextMenu*>(Menus().CurrentContextMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->TargetBlock(), block.GetComponent<I_QX5_Block>());
    ASSERT_TRUE(menu->Title());
    EXPECT_EQ(menu->Title()->text(), "move forward 1") << "the block as the child reads it";
    Vector2 menuPlace = TopLeft(menu->Owner());

    int dragsBefore = events->drags;
    for (int i = 1; i <= 10; ++i) {
        harness.MovePointer(grip + Vector2 { 8.0f * i, -5.0f * i });
        harness.Step();
    }
    EXPECT_EQ(events->drags, dragsBefore) << "no OnDrag while a menu is open";
    EXPECT_EQ(block.Parent(), &Env().Transform());
    EXPECT_EQ(TopLeft(block), topLeft);
    EXPECT_EQ(TopLeft(menu->Owner()), menuPlace) << "repeated long presses leave the open menu alone";
    int upEndsBefore = events->upEnds;
    Release();
    EXPECT_EQ(events->upEnds, upEndsBefore + 1) << "the release is still processed";
    EXPECT_TRUE(Menus().IsActive());

    // A press anywhere else lands on the cancel panel and closes the menu.
    harness.Click(TopLeft(*Env().Transform().Parent()) + Vector2 { 100, -500 });
    harness.Step();
    EXPECT_FALSE(Menus().IsActive());
    EXPECT_FALSE(menu->Owner().ActiveInHierarchy());
}

TEST_F(EditorSceneTest, BlockMenuDuplicatesAndDeletesThroughItsButtons)
{
    GameObject& trigger = Place("Block Ins WhenPlayClicked", { 200, 150 });
    program.PlaceInBody(trigger, 0, "Block Ins MoveForward");
    program.Release();
    harness.Step(3);
    ASSERT_EQ(Registered(trigger), 1);

    auto openMenuOn = [&](GameObject& block) {
        harness.Click(Grip(block), 1);
        harness.Step();
        ASSERT_TRUE(Menus().IsActive());
    };
    auto clickEntry = [&](const char* name) {
        auto* menu = dynamic_cast<QX5_UI_BlockContextMenu*>(Menus().CurrentContextMenu());
        ASSERT_NE(menu, nullptr);
        harness.Click(Centre(*menu->Owner().Find(name)));
        harness.Step(4);
    };

    Vector2 original = TopLeft(trigger);
    Env().UpdateBlocksList();
    std::size_t blocks = Env().BlocksList().size();
    std::size_t stacks = Execution().BlocksStacksArray().size();
    openMenuOn(trigger);
    clickEntry("Duplicate");
    EXPECT_FALSE(Menus().IsActive());
    Env().UpdateBlocksList();
    ASSERT_EQ(Env().BlocksList().size(), blocks + 1);
    GameObject& copy = Env().BlocksList().back()->Transform();
    EXPECT_EQ(TopLeft(copy), (original + Vector2 { 10, 10 }));
    EXPECT_EQ(ProgramBuilder::Body(copy).ChildCount(), 1) << "the copy carries the stack";
    EXPECT_EQ(Registered(copy), 1);

    openMenuOn(copy);
    clickEntry("Delete");
    EXPECT_FALSE(Menus().IsActive());
    Env().UpdateBlocksList();
    EXPECT_EQ(Env().BlocksList().size(), blocks);
    EXPECT_EQ(Execution().BlocksStacksArray().size(), stacks) << "the deleted trigger's stack left the execution manager";
    EXPECT_EQ(Registered(trigger), 1);
}

} // namespace
} // namespace qx5::test
