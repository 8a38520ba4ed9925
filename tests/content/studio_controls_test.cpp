// The learning controls of the programming area, by pointer input: Reset, the zoom buttons with
// drops at the smallest and largest zoom, Fit, and the background menu's clean up.
#include "content/programming_scene_controls.h"
#include "engine/key_code.h"
#include "engine/input.h"
#include "engine/mesh_renderer.h"
#include "model/i_qx5_block.h"
#include "runtime/qx5_execution_manager.h"
#include "studio/area_menu.h"
#include "studio/area_zoom.h"
#include "studio/stack_tidy.h"
#include "studio_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qx5::test {
namespace {

// Reads the ship's first shared material directly, so it sees a colour change as soon as that
// material or the one in its place has it.
Color ShipColor(GameObject& ship) { return ship.GetComponent<MeshRenderer>()->SharedMaterial(0)->MainColor(); }

// Counts the objects at the world's top level whose name starts with "Bullet". Those marked
// destroyed but still in the list don't count, so a cleared projectile is gone here at once. A
// projectile parented under another object would be missed.
int Projectiles(World& world)
{
    int count = 0;
    for (const auto& object : world.TopLevel())
        count += !object->IsDestroyed() && object->Name().starts_with("Bullet") ? 1 : 0;
    return count;
}

TEST(StudioReset, PutsTheShipBackAndStopsTheProgram)
{
    StudioScene studio;
    GameObject& ship = *studio.scene.spacecraft;
    const Color start = ShipColor(ship);
    GameObject& trigger = studio.Trigger();
    // The first four blocks each leave a trace that Reset has to undo: position, rotation, colour
    // and a projectile. The endless loop after them keeps the stack active, so there is still a
    // running program to stop when Reset is tapped.
    studio.Put(trigger, "Block Ins MoveForward", "3");
    studio.Put(trigger, "Block Ins TurnDirection", "Right");
    studio.Put(trigger, "Block Ins ChangeColor", "Blue");
    studio.Put(trigger, "Block Ins SpacecraftShoot");
    GameObject& forever = studio.Put(trigger, "Block Ins RepeatForever");
    studio.Put(forever, "Block Ins MoveForward", "0.1");
    studio.Settle();
    QX5_ExecutionManager::instance->Play();
    studio.harness.Step(5);
    // These three checks keep the test honest: if the program had changed nothing, every check
    // after Reset would pass without Reset doing any work.
    ASSERT_GT(ship.Position().Length(), 1);
    ASSERT_NE(ShipColor(ship), start);
    ASSERT_GT(Projectiles(studio.harness.GetWorld()), 0) << "the projectile's name as the test counts it";

    studio.Tap("Reset");
    auto* camera = studio.harness.GetWorld().FindObjectOfType<StageCameraFollow>();
    ASSERT_NE(camera, nullptr);
    // Checked right after the tap, with no extra frames stepped here in which the camera could
    // glide back to the ship.
    EXPECT_LT(Vector3::Distance(camera->Owner().Position(), camera->Goal()), 0.05f) << "the camera came back with the ship";
    studio.harness.Step();
    EXPECT_FALSE(trigger.GetComponent<QX5_BlocksStack>()->IsActive()) << "the program stopped";
    // If the loop were still running, its steps of 0.1 would carry the ship off zero during these
    // ten frames, and the exact comparison below would fail.
    studio.harness.Step(10);
    EXPECT_EQ(ship.Position(), Vector3::Zero()) << "and stays stopped";
    EXPECT_EQ(ship.Rotation(), Quaternion::Identity());
    EXPECT_EQ(ShipColor(ship), start);
    EXPECT_EQ(Projectiles(studio.harness.GetWorld()), 0);

    // Play starts it again from the beginning.
    QX5_ExecutionManager::instance->Play();
    studio.harness.Step(2);
    // The distance tells a restart from a resume: the first block moves the ship by 3, while
    // carrying on inside the loop would move it only in steps of 0.1.
    EXPECT_GT(ship.Position().Length(), 1);
}

// Resizes one live scene through wide, tall and small windows instead of building a new one for
// each, so the controls must also follow a change of size. Two frames pass after each resize
// before anything is measured.
TEST(StudioControls, StayChildSizedInsideTheProgrammingAreaAtEveryWindowSize)
{
    StudioScene studio;
    studio.Settle();
    const Vector2 sizes[] = { { 1280, 720 }, { 800, 1280 }, { 800, 600 }, { 1024, 768 }, { 1920, 1080 } };
    for (Vector2 size : sizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        Screen::SetSize(size);
        studio.harness.Step(2);
        Rect view = RectTransform::Of(studio.View())->WorldRect();
        for (const char* name : { "Slow", "Step", "Reset", "ZoomIn", "ZoomOut", "Fit" }) {
            Rect r = RectTransform::Of(studio.Control(name))->WorldRect();
            EXPECT_GE(std::min(r.width, r.height), 48 - 1e-3f) << name;
            // The rectangles are axis-aligned, so two opposite corners inside the view mean that
            // the whole control is inside.
            EXPECT_TRUE(view.Contains({ r.x, r.y }) && view.Contains({ r.XMax(), r.YMax() })) << name << " lies in the area";
        }
        // These two belong to different groups, Reset to the row of run controls and Fit to the
        // column of zoom controls, so a small window could push one onto the other.
        EXPECT_FALSE(RectTransform::Of(studio.Control("Reset"))->WorldRect().Overlaps(RectTransform::Of(studio.Control("Fit"))->WorldRect()));
    }
}

class StudioZoom : public ::testing::Test {
protected:
    AreaZoom& Zoom() { return *studio.View().GetComponent<AreaZoom>(); }
    Rect ViewRect() { return RectTransform::Of(studio.Find("Canvas/ProgrammingView/Viewport"))->WorldRect(); }
    Vector2 ViewCentre()
    {
        Rect r = ViewRect();
        return { r.x + r.width / 2, r.y + r.height / 2 };
    }
    // Moves a top-level block so its top-left corner is at a screen point.
    static void PutAt(GameObject& block, Vector2 screenPx)
    {
        // The shift is measured from the corner, so it holds whatever the block's pivot or zoom. A
        // corner at (100, 500) sent to (140, 460) gives (40, -40). Adding pixels to a world
        // position works because the fixture's canvas has one unit per pixel; y grows upwards.
        Vector2 shift = screenPx - TopLeftOf(block);
        block.SetPosition(block.Position() + Vector3 { shift.x, shift.y, 0 });
    }

    // GoogleTest builds a new fixture object for each test, so zoom, scroll and stacks don't carry
    // over from one test to the next. Within a test they do.
    StudioScene studio;
};

// Both cases run in the same scene with the same trigger, so each pass first restores 100 % and
// puts the trigger back near the middle of the view. The palette drag is done by hand for the
// snap, because DragTo would release the button before the held block could be looked at.
TEST_F(StudioZoom, DropsSnapAndLandWhereReleasedAtEveryZoom)
{
    struct Case {
        const char* name;
        const char* button;
        float zoom;
    } cases[] = {
        { "50 %", "ZoomOut", 0.5f },
        { "200 %", "ZoomIn", 2.0f },
    };
    GameObject& trigger = studio.Trigger();
    studio.Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zoom().SetZoom(1);
        PutAt(trigger, ViewCentre() + Vector2 { -60, 150 });
        studio.harness.Step();
        for (int tap = 0; tap < 3; ++tap)
            studio.Tap(c.button);
        ASSERT_NEAR(Zoom().Zoom(), c.zoom, 1e-4f) << "three taps from 100 %";
        ASSERT_TRUE(ViewRect().Contains(GripOf(trigger))) << "the zoom kept the view's centre";

        GameObject& body = ProgramBuilder::Body(trigger);
        // Read anew in each pass, since the trigger keeps the block snapped in during the pass
        // before.
        int before = body.ChildCount();
        // Held halfway, the block is already at the area's size.
        Vector2 from = GripOf(studio.PaletteEntry("Motion", "Block Ins MoveForward"));
        studio.Down(from);
        // A small first move starts the drag close to the palette entry, before the long jump to
        // the halfway point.
        studio.harness.MovePointer(from + Vector2 { 1, 0 });
        studio.harness.Step();
        studio.harness.MovePointer((from + GripOf(body)) * 0.5f);
        studio.harness.Step();
        GameObject& container = studio.Find("Canvas/DraggedObjects");
        ASSERT_GT(container.ChildCount(), 0);
        EXPECT_NEAR(container.Child(0).LossyScale().x, c.zoom, 1e-4f);
        // Covers the second half of the way in four equal moves. With a start at x 300 and a
        // target at x 700, the pointer is at 500 already and goes to 550, 600, 650 and 700, so the
        // last move ends exactly on the snap spot.
        for (int i = 1; i <= 4; ++i) {
            studio.harness.MovePointer((from + GripOf(body)) * 0.5f + (GripOf(body) - (from + GripOf(body)) * 0.5f) * (float(i) / 4));
            studio.harness.Step();
        }
        studio.Up();
        ASSERT_EQ(body.ChildCount(), before + 1) << "snapped into the trigger";
        EXPECT_NEAR(body.Child(before).LossyScale().x, c.zoom, 1e-4f) << "drawn at the area's zoom";

        // A loose drop: the block's corner lands under the pointer's grip.
        Vector2 loose = ViewCentre() + Vector2 { -90, -250 };
        // Counted after the snap: that block went into the trigger's body, so only the loose drop
        // may add a child to the area.
        std::size_t topLevel = studio.Env().ChildCount();
        GameObject& entry = studio.PaletteEntry("Motion", "Block Ins TurnDirection");
        // Taken before the drag because the grip offset grows or shrinks with the block. With an
        // entry scale of 1, the point 6 pixels in from the corner lies 12 pixels in at 200 % and 3
        // at 50 %.
        float entryScale = entry.LossyScale().x;
        studio.DragTo(GripOf(entry), loose);
        ASSERT_EQ(studio.Env().ChildCount(), topLevel + 1);
        GameObject& dropped = studio.Env().Child(studio.Env().ChildCount() - 1);
        EXPECT_EQ(dropped.Name(), "Block Ins TurnDirection");
        // The point of the block that was gripped on the palette is under the pointer.
        Vector2 gripped = TopLeftOf(dropped) + Vector2 { 6, -6 } * (c.zoom / entryScale);
        EXPECT_LT(Vector2::Distance(gripped, loose), 2);
        EXPECT_NEAR(dropped.LossyScale().x, c.zoom, 1e-4f);

        // Moved within the area, it keeps its size and follows the pointer.
        Vector2 corner = TopLeftOf(dropped), by { 40, -30 };
        studio.DragTo(GripOf(dropped), GripOf(dropped) + by);
        EXPECT_NEAR(dropped.LossyScale().x, c.zoom, 1e-4f);
        // The fixture's drag fixes the grip offset after a first move of one pixel, so the block
        // may travel (39, -30) instead of (40, -30). The tolerance of 2 covers that.
        EXPECT_LT(Vector2::Distance(TopLeftOf(dropped), corner + by), 2);
    }
}

// Nine taps are meant to run past each limit, as the test above needs only three to get from 100 %
// to 50 % or 200 %. The zoom must then sit exactly on the limit.
TEST_F(StudioZoom, ZoomStaysWithinItsLimitsAndFitShowsTheWholeProgram)
{
    for (int tap = 0; tap < 9; ++tap)
        studio.Tap("ZoomIn");
    EXPECT_FLOAT_EQ(Zoom().Zoom(), AreaZoom::kMaxZoom);
    for (int tap = 0; tap < 9; ++tap)
        studio.Tap("ZoomOut");
    EXPECT_FLOAT_EQ(Zoom().Zoom(), AreaZoom::kMinZoom);

    // Two stacks further apart than the view, at 200 %.
    Zoom().SetZoom(1);
    GameObject& first = studio.Trigger();
    studio.Put(first, "Block Ins MoveForward");
    GameObject& second = studio.Trigger();
    studio.Put(second, "Block Ins MoveForward");
    studio.Settle();
    Vector2 areaTopLeft = TopLeftOf(studio.Env());
    // Both stacks are placed while the zoom is 1, so these pixel offsets are also area units.
    // Their corners are 860 apart in height here and 1720 pixels apart once the zoom is 2.
    PutAt(first, areaTopLeft + Vector2 { 40, -40 });
    PutAt(second, areaTopLeft + Vector2 { 500, -900 });
    Zoom().SetZoom(2);
    studio.harness.Step();

    studio.Tap("Fit");
    studio.harness.Step();
    EXPECT_GE(Zoom().Zoom(), AreaZoom::kMinZoom);
    // Fit may shrink the area but not enlarge it past 100 %, even though it starts from 200 %
    // here.
    EXPECT_LE(Zoom().Zoom(), 1);
    Rect view = ViewRect();
    for (GameObject* block : { &first, &second }) {
        Rect r = RectTransform::Of(*block)->WorldRect();
        EXPECT_TRUE(view.Contains({ r.x, r.y }) && view.Contains({ r.XMax(), r.YMax() })) << block->Name() << " is in view";
    }
}

TEST_F(StudioZoom, CtrlWheelZoomsAboutThePointer)
{
    GameObject& trigger = studio.Trigger();
    studio.Settle();
    PutAt(trigger, ViewCentre());
    studio.harness.Step();
    Vector2 at = TopLeftOf(trigger) + Vector2 { 20, -20 };
    studio.harness.MovePointer(at);
    // Control has to be down in the frame that handles the queued scroll, so it is released only
    // after that step.
    studio.harness.HoldKey(KeyCode::LeftControl);
    studio.harness.GetInput().QueueScroll({ 0, 2 });
    studio.harness.Step();
    studio.harness.ReleaseKey(KeyCode::LeftControl);
    studio.harness.Step();
    // The scroll of 2 counts as two steps, each multiplying the zoom by the wheel factor, hence
    // the factor squared.
    EXPECT_NEAR(Zoom().Zoom(), AreaZoom::kWheelFactor * AreaZoom::kWheelFactor, 1e-4f);
    // The point of the block under the pointer stayed under it.
    EXPECT_LT(Vector2::Distance(TopLeftOf(trigger) + Vector2 { 20, -20 } * Zoom().Zoom(), at), 1);
}

TEST_F(StudioZoom, PinchZoomsAboutTheFingers)
{
    Vector2 centre = ViewCentre();
    Harness& harness = studio.harness;
    harness.TouchAt(0, TouchPhase::Began, centre + Vector2 { -40, 0 });
    harness.TouchAt(1, TouchPhase::Began, centre + Vector2 { 40, 0 });
    harness.Step();
    // The fingers spread to twice their distance, a step a frame.
    for (int step = 1; step <= 4; ++step) {
        // Half the finger distance goes 50, 60, 70, 80 from a start of 40. The full distance grows
        // from 80 to 160 pixels, so the zoom must end at 2.
        float half = 40 + 10.0f * step;
        harness.TouchAt(0, TouchPhase::Moved, centre + Vector2 { -half, 0 });
        harness.TouchAt(1, TouchPhase::Moved, centre + Vector2 { half, 0 });
        harness.Step();
    }
    // The fingers lift where they last were, so the release adds no spread of its own.
    harness.TouchAt(0, TouchPhase::Ended, centre + Vector2 { -80, 0 });
    harness.TouchAt(1, TouchPhase::Ended, centre + Vector2 { 80, 0 });
    harness.Step(2);
    EXPECT_NEAR(Zoom().Zoom(), 2, 1e-3f);
}

// A press on a control lying over a block grabs the control, not the block.
TEST_F(StudioZoom, ControlsOverBlocksKeepTheirPressesToThemselves)
{
    GameObject& trigger = studio.Trigger();
    studio.Settle();
    GameObject& zoomIn = studio.Control("ZoomIn");
    // Puts the block's corner 100 pixels left of the button's and 10 above it, so the block
    // reaches under the button.
    PutAt(trigger, TopLeftOf(zoomIn) + Vector2 { -100, 10 });
    studio.harness.Step();
    ASSERT_TRUE(RectTransform::Of(trigger)->WorldRect().Contains(CentreOf(zoomIn))) << "the block lies under the button";
    Vector3 before = trigger.Position();
    studio.DragTo(CentreOf(zoomIn), CentreOf(zoomIn) + Vector2 { -150, -60 });
    EXPECT_EQ(trigger.Position(), before);
    // A block that was picked up could also end at its old position, so the parent is checked too.
    EXPECT_EQ(trigger.Parent(), &studio.Env());
}

class StudioCleanUp : public ::testing::Test {
protected:
    AreaMenu& Menu() { return *studio.Find("Canvas").GetComponent<AreaMenu>(); }
    // A point of the bare area, clear of the blocks at its top and of the controls at its bottom.
    Vector2 Empty()
    {
        Rect r = RectTransform::Of(studio.Find("Canvas/ProgrammingView/Viewport"))->WorldRect();
        // With y growing upwards, this is 40 % of the height above the bottom edge, midway across.
        return { r.x + r.width / 2, r.y + r.height * 0.4f };
    }

    StudioScene studio;
};

TEST_F(StudioCleanUp, LinesTheStacksUpInAColumnWithoutOverlaps)
{
    std::vector<GameObject*> stacks;
    for (int i = 0; i < 3; ++i) {
        GameObject& trigger = studio.Trigger();
        GameObject& loop = studio.Put(trigger, "Block Ins Repeat");
        studio.Put(loop, "Block Ins MoveForward");
        stacks.push_back(&trigger);
    }
    studio.Settle();
    // Piled on one another near the top, the last one highest.
    Vector2 corner = TopLeftOf(studio.Env());
    for (int i = 0; i < 3; ++i) {
        // The corners land at (60, -60), (75, -50) and (90, -40) from the area's corner. The
        // stacks overlap, and the order of their heights is the reverse of the order they were
        // made in, so a clean up that went by creation order would fail below.
        Vector2 shift = corner + Vector2 { 60.0f + 15 * i, -60.0f + 10 * i } - TopLeftOf(*stacks[std::size_t(i)]);
        stacks[std::size_t(i)]->SetPosition(stacks[std::size_t(i)]->Position() + Vector3 { shift.x, shift.y, 0 });
    }
    studio.harness.Step();

    studio.RightClick(Empty());
    ASSERT_TRUE(Menu().IsOpen());
    EXPECT_LT(Vector2::Distance(TopLeftOf(studio.Find("Canvas/AreaMenu/Panel")), Empty()), 1) << "it opens at the pointer";
    studio.harness.Click(CentreOf(studio.Find("Canvas/AreaMenu/Panel/CleanUp")));
    studio.harness.Step();
    EXPECT_FALSE(Menu().IsOpen());

    std::vector<Rect> rects;
    for (GameObject* stack : stacks)
        rects.push_back(RectTransform::Of(*stack)->WorldRect());
    // Top to bottom in the order they stood: the last placed was highest.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("stack " + std::to_string(i));
        EXPECT_NEAR(rects[i].x, rects[0].x, 1e-3f) << "one column";
        for (std::size_t j = 0; j < 3; ++j)
            if (i != j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << "with stack " << j;
    }
    // A higher y is further up, so the bottom edge of stack 2 must lie above the top edge of stack
    // 1, and likewise for 1 and 0.
    EXPECT_GT(rects[2].y, rects[1].YMax());
    EXPECT_GT(rects[1].y, rects[0].YMax());
    // Follows stack 0 through its trigger to the Repeat block and finds the one MoveForward still
    // inside, so the nesting survived the move.
    EXPECT_EQ(ProgramBuilder::Body(ProgramBuilder::Body(*stacks[0]).Child(0)).ChildCount(), 1) << "the stacks are untouched";
}

// With the area scrolled down and right, the column starts in the view, not at the area's corner
// far off the screen.
TEST_F(StudioCleanUp, LinesUpInThePartOfTheAreaInView)
{
    GameObject& trigger = studio.Trigger();
    studio.Settle();
    RectTransform& env = *RectTransform::Of(studio.Env());
    // Moving the area 300 left and 200 up brings a part further right and down into view, and
    // takes the area's own top-left corner out past the view's.
    env.SetAnchoredPosition(env.AnchoredPosition() + Vector2 { -300, 200 });
    studio.harness.Step();

    studio.RightClick(Empty());
    ASSERT_TRUE(Menu().IsOpen());
    studio.harness.Click(CentreOf(studio.Find("Canvas/AreaMenu/Panel/CleanUp")));
    studio.harness.Step();
    Rect view = RectTransform::Of(studio.Find("Canvas/ProgrammingView/Viewport"))->WorldRect();
    Vector2 corner = TopLeftOf(trigger);
    // The margin is in canvas units, which can be compared with pixels here because the zoom is
    // untouched and the canvas has one unit per pixel.
    EXPECT_NEAR(corner.x, view.x + kTidyMarginUnits, 1);
    EXPECT_NEAR(corner.y, view.YMax() - kTidyMarginUnits, 1);
}

TEST_F(StudioCleanUp, OpensOnlyOnTheBareAreaByRightClickOrLongPress)
{
    GameObject& trigger = studio.Trigger();
    studio.Settle();

    // Held still on the bare area for longer than a long press: opens; Cancel closes.
    studio.Down(Empty());
    // Gives 42 frames, or 0.7 s at the fixture's default of 60 frames a second.
    studio.harness.Step(int(0.7f * 60));
    studio.Up();
    // Checked after the release, so letting go of the long press must not close the menu it
    // opened.
    ASSERT_TRUE(Menu().IsOpen());
    studio.harness.Click(CentreOf(studio.Find("Canvas/AreaMenu/Panel/Cancel")));
    EXPECT_FALSE(Menu().IsOpen());

    // On a block the block's own menu opens instead; on a control nothing opens.
    studio.RightClick(GripOf(trigger));
    EXPECT_FALSE(Menu().IsOpen());
    // Dismisses the block's menu so that it is not in the way of the right click on the control.
    studio.harness.Click(CentreOf(studio.Find("Canvas/ContextMenus/PanelCancel")));
    studio.RightClick(CentreOf(studio.Control("ZoomIn")));
    EXPECT_FALSE(Menu().IsOpen());
}

} // namespace
} // namespace qx5::test
