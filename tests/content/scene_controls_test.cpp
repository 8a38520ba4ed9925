// The scene's controls driven the way a child uses them: simulated pointer clicks on the
// buttons of the programming scene, and the screen layout at several window sizes.
#include "content/programming_scene_controls.h"

#include "content/content_registry.h"
#include "content/program_builder.h"
#include "content/programming_scene.h"
#include "editor_ui/qx5_ui_context_menu_manager.h"
#include "model/qx5_programming_env.h"
#include "render/reference_image.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "render/world_viewport.h"
#include "runtime/qx5_blocks_stack.h"
#include "shell/shell_hooks.h"
#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/shadow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qx5;

namespace {

// Simulated time per harness frame. Waits below are turned into frame counts by dividing by it, so
// 3 seconds become 60 frames, and changing it changes how many frames they run.
constexpr float kFrameSeconds = 0.05f;

// The world rectangle serves as the screen rectangle here, and the simulated clicks rely on the
// two agreeing.
Rect ScreenRect(const GameObject& object) { return RectTransform::Of(object)->WorldRect(); }

Vector2 Centre(const GameObject& object)
{
    Rect r = ScreenRect(object);
    return { r.x + r.width / 2, r.y + r.height / 2 };
}

// Builds a new programming scene for each test that uses it. The members depend on their order of
// declaration: the harness supplies the world, the scene is built in that world, and the program
// builder works on the scene.
class SceneControlsTest : public ::testing::Test {
protected:
    static ProgrammingScene Build(test::Harness& harness)
    {
        // The screen gets its size before the scene is built, and the click positions are later
        // read from that layout.
        Screen::SetSize(kProgrammingCanvasResolution);
        return BuildProgrammingScene(harness.GetWorld());
    }

    GameObject& Control(const std::string& name)
    {
        // Looks in the stage's toolbar only. A renamed or moved button ends the test with its name
        // in the message instead of a null dereference in the caller.
        GameObject* object = harness.GetWorld().Find("Canvas/Stage/Toolbar/" + name);
        if (!object)
            throw MissingReference("no scene control '" + name + "'");
        return *object;
    }
    void Tap(const std::string& name) { harness.Click(Centre(Control(name))); }

    // Placed here: other suites switch the scene's starting trigger off for the whole process.
    GameObject& Trigger() { return trigger ? *trigger : *(trigger = &program.Place("Block Ins WhenPlayClicked")); }
    // Goes through Trigger(), so the first call also places the trigger if no test step has done
    // so yet.
    QX5_BlocksStack& Stack() { return *Trigger().GetComponent<QX5_BlocksStack>(); }

    GameObject& Place(GameObject& parent, const char* templateName, const std::string& input = {})
    {
        // The block goes into body 0 of its parent. An empty input string means the template's own
        // value is kept, so this helper can't be used to blank a field.
        GameObject& block = program.PlaceInBody(parent, 0, templateName);
        if (!input.empty())
            program.SetInput(block, 0, input);
        return block;
    }
    // Call this after placing blocks and before tapping. One frame runs with the blocks in place,
    // then the builder releases them, and a second frame lets the scene react to the release.
    void Settle()
    {
        harness.Step();
        program.Release();
        harness.Step();
    }
    float Z() const { return scene.spacecraft->Position().z; }
    std::size_t TopLevelBlocks()
    {
        // The list is refreshed first, because the count must reflect the blocks as they are now
        // and not as they were at some earlier update.
        scene.programmingEnv->UpdateBlocksList();
        return scene.programmingEnv->BlocksList().size();
    }

    test::Harness harness { kFrameSeconds };
    ProgrammingScene scene { Build(harness) };
    ProgramBuilder program { scene };
    GameObject* trigger { nullptr };
};

TEST_F(SceneControlsTest, PlayRunsTheStacksAndStopHaltsThem)
{
    // The endless loop keeps the program running for as long as the test needs. With a single move
    // the ship could come to rest by itself, and the check after Stop would prove nothing.
    GameObject& forever = Place(Trigger(), "Block Ins RepeatForever");
    Place(forever, "Block Ins MoveForward", "1");
    Settle();

    Tap("Play");
    // Four frames are 0.2 simulated seconds, enough for the ship to have left its start while the
    // loop is still going.
    harness.Step(4);
    EXPECT_TRUE(Stack().IsActive());
    float moving = Z();
    EXPECT_GT(moving, 0) << "the ship flies once Play is tapped";

    Tap("Stop");
    EXPECT_FALSE(Stack().IsActive());
    // Read after the Stop tap, so movement during the tap itself doesn't count. The comparison ten
    // frames later is exact: even a tiny drift fails.
    float stopped = Z();
    harness.Step(10);
    EXPECT_EQ(Z(), stopped) << "nothing runs after Stop";
}

// Covers both ways out of the armed state: the confirm time runs out and the blocks stay, or a
// second tap arrives and they go.
TEST_F(SceneControlsTest, ClearAllWantsASecondTapWithinTheConfirmTime)
{
    Place(Trigger(), "Block Ins MoveForward", "1");
    Settle();
    GameObject& hint = *harness.GetWorld().Find("Canvas/Stage/ClearHint");
    auto& guard = *Control("ClearAll").GetComponent<ClearAllButton>();

    Tap("ClearAll");
    EXPECT_TRUE(guard.IsArmed());
    EXPECT_TRUE(hint.ActiveInHierarchy()) << "the child is told to tap again";
    // The division is cut to whole frames, so two more are added to be certainly past the confirm
    // time.
    harness.Step(int(ClearAllButton::kConfirmSeconds / kFrameSeconds) + 2);
    EXPECT_FALSE(guard.IsArmed()) << "a lone tap wears off";
    EXPECT_FALSE(hint.ActiveInHierarchy());
    EXPECT_GE(TopLevelBlocks(), 1u);

    // The guard has worn off by now, so clearing takes two new taps. The second follows at once,
    // well within the confirm time, and also disarms the guard.
    Tap("ClearAll");
    Tap("ClearAll");
    harness.Step();
    EXPECT_EQ(TopLevelBlocks(), 0u);
    EXPECT_FALSE(guard.IsArmed());
}

// Back leaves the program (the autosave keeps it) for the main scene and asks for a full-screen
// ad after the load request.
TEST(SceneBackTest, BackGoesToTheMainSceneAndAsksForAnAd)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    RegisterProgrammingScene();
    RegisterContent();
    World& world = harness.GetWorld();
    ASSERT_TRUE(world.LoadSceneNow("QX5SampleScene"));
    harness.Step();
    // A Ref turns false once its object is destroyed, which is what the check after the scene
    // change reads. A plain pointer would still look valid.
    Ref<GameObject> oldEnv(world.Find("Canvas/ProgrammingView/Viewport/ProgrammingEnv"));
    ASSERT_TRUE(oldEnv);
    int adRequests = 0;
    // The hook is shared by the whole process and holds a reference to a local counter, so it has
    // to be reset before this test returns.
    ShellHooks::pangolinShowFullScreen = [&] { ++adRequests; };

    harness.Click(Centre(*world.Find("Canvas/Stage/Toolbar/Back")));
    harness.Step();
    ShellHooks::ResetForTests();
    EXPECT_FALSE(oldEnv) << "the old program is gone";
    EXPECT_EQ(world.SceneName(), "MainScene");
    EXPECT_NE(world.Find("Canvas/Start"), nullptr);
    EXPECT_EQ(adRequests, 1);
}

// The toolbar button must open the entry at index 1. The size is asserted before that index is
// used, so a shorter array stops the test instead of being read past its end.
TEST_F(SceneControlsTest, SaveLoadOpensTheEnvironmentsMenu)
{
    harness.Step();
    QX5_UI_ContextMenuManager* menus = QX5_UI_ContextMenuManager::instance.Get();
    ASSERT_NE(menus, nullptr);
    ASSERT_GE(menus->ContextMenuArray().size(), 2u) << "menu 1 is the save and load menu";
    Tap("SaveLoad");
    EXPECT_TRUE(menus->IsActive());
    EXPECT_EQ(menus->CurrentContextMenu(), menus->ContextMenuArray()[1].Get());
}

// The child sees which category is open: its button alone wears the ring, and the ring moves
// with the tap that shows another category.
TEST_F(SceneControlsTest, TheShownCategoryIsRinged)
{
    harness.Step();
    // Collects the names of all ringed buttons, not just the expected one, so a single comparison
    // also shows that no other button is ringed. A missing outline and a disabled one both count
    // as no ring.
    auto ringed = [this] {
        std::vector<std::string> names;
        for (auto& button : harness.GetWorld().Find("Canvas/Palette/Categories")->Children())
            if (auto* ring = button->GetComponent<Outline>(); ring && ring->IsEnabled())
                names.push_back(button->Name());
        return names;
    };
    EXPECT_EQ(ringed(), std::vector<std::string> { "Events" });
    GameObject& motion = *harness.GetWorld().Find("Canvas/Palette/Categories/Motion");
    harness.Click(Centre(motion));
    EXPECT_EQ(ringed(), std::vector<std::string> { "Motion" });
    EXPECT_TRUE(harness.GetWorld().Find("Canvas/Palette/Blocks/Viewport/Content/Motion")->ActiveInHierarchy());
}

// The 3D view draws into the stage's window, not over the whole screen.
TEST(SceneLayoutTest, WorldViewDrawsInTheStageWindow)
{
    test::Harness harness;
    Screen::SetSize(kProgrammingCanvasResolution);
    (void)BuildProgrammingScene(harness.GetWorld());
    harness.Step();
    std::string error;
    auto renderer = Renderer::InMemory(1280, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer drawer;
    drawer.Draw(*renderer, harness.GetWorld());
    ASSERT_NE(WorldViewport::instance.Get(), nullptr);
    // The viewport that was really used for drawing is compared with the window's own rectangle,
    // so it must be read after Draw.
    EXPECT_EQ(drawer.GetWorldView().Def().viewport, WorldViewport::instance->ScreenRect());
    EXPECT_GT(drawer.GetWorldView().Stats().meshes, 0) << "the spacecraft is in the view";
}

// The camera keeps the ship in the view wherever it flies, gliding after it without turning.
TEST(SceneCameraTest, FollowsTheShipSmoothlyWithoutTurning)
{
    test::Harness harness { kFrameSeconds };
    Screen::SetSize(kProgrammingCanvasResolution);
    ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
    harness.Step();
    GameObject* camera = harness.GetWorld().Find("StageCamera");
    ASSERT_NE(camera, nullptr);
    // Taken after the first frame as the camera's resting place relative to the ship. The later
    // checks expect the camera to settle at the ship's new position plus this offset.
    const Vector3 offset = camera->Position() - scene.spacecraft->Position();
    const Quaternion facing = camera->Rotation();
    EXPECT_GT(offset.y, 1) << "above the ship";
    EXPECT_LT(offset.z, -1) << "behind it";

    const Vector3 far { 6, 0, 20 };
    scene.spacecraft->SetPosition(far);
    // The quarter turn is there for the last rotation check: a camera that copied the ship's
    // heading would fail it.
    scene.spacecraft->SetRotation(Quaternion::Euler(0, 90, 0));
    harness.Step();
    // How far the camera still has to go after one frame. The ship's jump is about 20.9 units long
    // (6 across, 20 ahead), so the value must lie between 1 and that: neither a snap to the target
    // nor a standstill.
    float left = Vector3::Distance(camera->Position(), far + offset);
    EXPECT_GT(left, 1) << "no jump: the camera glides";
    EXPECT_LT(left, Vector3::Distance(far, {})) << "but it does set off";
    harness.Step(int(3 / kFrameSeconds));
    EXPECT_LT(Vector3::Distance(camera->Position(), far + offset), 0.05f);
    EXPECT_EQ(camera->Rotation(), facing) << "the view never turns with the ship";

    std::string error;
    auto renderer = Renderer::InMemory(1280, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    SceneRenderer drawer;
    drawer.Draw(*renderer, harness.GetWorld());
    // Project may give no point, so the result is asserted before its coordinates are compared
    // with the viewport's edges.
    std::optional<Vector2> shown = drawer.GetWorldView().Project(far);
    ASSERT_TRUE(shown.has_value());
    const Rect view = drawer.GetWorldView().Def().viewport;
    EXPECT_TRUE(shown->x > view.x && shown->x < view.x + view.width && shown->y > view.y && shown->y < view.y + view.height)
        << "the ship is in the view";
    EXPECT_GE(float(drawer.GetWorldView().Def().gridHalfExtent), far.z) << "and over the grid";
}

// The distance is kept as text because it is used twice: typed into the block's input, and parsed
// with std::stof for the expected position. 3e38 still fits a float, whose largest value is about
// 3.4e38.
struct FarFlight {
    const char* distance;
    bool ground; // whether floats there still tell grid lines a unit apart
};

// A child types a huge distance and presses Play: the stage draws the ship where it went,
// with ground under it while floats allow, and no more of the grid than at the start.
TEST(SceneCameraTest, FarFlightsShowTheShipAndDrawABoundedGrid)
{
    // The limit depends on the grid window alone and not on how far the ship flew. A window of 10,
    // for example, would allow 4 * 21 + 4 = 88 segments.
    constexpr int kMaxGridSegments = 4 * (2 * int(kGridWindow) + 1) + 4;
    const FarFlight flights[] = { { "0", true }, { "10000000", true }, { "99999999999", true }, { "3e38", true } };
    for (const FarFlight& flight : flights) {
        SCOPED_TRACE(flight.distance);
        test::Harness harness { kFrameSeconds };
        Screen::SetSize(kProgrammingCanvasResolution);
        ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
        ProgramBuilder program(scene);
        GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
        program.SetInput(program.PlaceInBody(trigger, 0, "Block Ins MoveForward"), 0, flight.distance);
        harness.Step();
        program.Release();
        harness.Step();
        harness.Click(Centre(*harness.GetWorld().Find("Canvas/Stage/Toolbar/Play")));
        harness.Step(int(3 / kFrameSeconds));
        // Exact equality works because the expected value is rounded to a float too: 99999999999
        // becomes 99999997952 on both sides.
        EXPECT_EQ(scene.spacecraft->Position().z, std::stof(flight.distance));

        std::string error;
        auto renderer = Renderer::InMemory(1280, 720, error);
        ASSERT_NE(renderer, nullptr) << error;
        SceneRenderer drawer;
        drawer.Draw(*renderer, harness.GetWorld());
        const WorldViewStats& stats = drawer.GetWorldView().Stats();
        EXPECT_FALSE(stats.arrowShown) << "the ship itself is in the view";
        EXPECT_GT(stats.trianglesDrawn, 10);
        EXPECT_LE(stats.gridSegments, kMaxGridSegments);
        if (flight.ground)
            EXPECT_GT(stats.gridSegments, 20);
        if (std::string(flight.distance) == "99999999999") {
            Picture stage = renderer->ReadPixels();
            const Rect view = drawer.GetWorldView().Def().viewport;
            Picture crop { int(view.width), int(view.height), {} };
            // The view's y counts from the bottom of the screen and picture rows count from the
            // top, so the first row is 720 minus the view's upper edge. A view at y 400 with
            // height 300 would start at row 20. Pixels are appended row by row, so y must stay the
            // outer loop.
            for (int y = 0; y < crop.height; ++y)
                for (int x = 0; x < crop.width; ++x)
                    crop.pixels.push_back(stage.At(int(view.x) + x, 720 - int(view.y + view.height) + y));
            test::ExpectMatchesReference(crop, "stage_far_flight");
        }
    }
}

// Far out every distance number is long: each keeps clear of its neighbours, as near the origin.
TEST(SceneCameraTest, DistanceNumbersFarOutKeepClearOfEachOther)
{
    for (const char* x : { "0", "10000000" }) {
        SCOPED_TRACE(x);
        test::Harness harness { kFrameSeconds };
        Screen::SetSize(kProgrammingCanvasResolution);
        ProgrammingScene scene = BuildProgrammingScene(harness.GetWorld());
        ProgramBuilder program(scene);
        GameObject& trigger = program.Place("Block Ins WhenPlayClicked");
        program.SetInput(program.PlaceInBody(trigger, 0, "Block Ins TranslateToPosition"), 0, x);
        harness.Step();
        program.Release();
        harness.Step();
        harness.Click(Centre(*harness.GetWorld().Find("Canvas/Stage/Toolbar/Play")));
        harness.Step(int(10 / kFrameSeconds));
        // Fatal on purpose: if the ship has not arrived, the number boxes would be those of some
        // other place and the overlap check would say nothing about this distance.
        ASSERT_EQ(scene.spacecraft->Position().x, std::stof(x));

        std::string error;
        auto renderer = Renderer::InMemory(1280, 720, error);
        ASSERT_NE(renderer, nullptr) << error;
        SceneRenderer drawer;
        drawer.Draw(*renderer, harness.GetWorld());
        const std::vector<Rect>& boxes = drawer.GetWorldView().Stats().numberBoxes;
        // Without a minimum count, the pair loop below would pass on an empty list.
        EXPECT_GE(boxes.size(), 3u);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Rect &a = boxes[i], &b = boxes[j];
                // Two boxes overlap only if their spans cross on both axes. The comparisons are
                // strict, so boxes that merely touch pass: spans 0 to 10 and 10 to 20 don't cross.
                EXPECT_FALSE(a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax())
                    << "numbers " << i << " and " << j << " overlap";
            }
    }
}

} // namespace
