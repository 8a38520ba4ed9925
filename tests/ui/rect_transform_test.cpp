#include "ui/rect_transform.h"

#include "support/harness.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/ui_builder.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

void ExpectRect(Rect expected, Rect actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

// Screen 1600 x 1200 against a reference of 800 x 600: the canvas is 800 x 600 units at scale 2.
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest()
    {
        Screen::SetSize({ 1600, 1200 });
        canvas = &MakeCanvas(harness.GetWorld(), CanvasDef { .scaleMode = ScaleMode::ScaleWithScreenSize, .referenceResolution = { 800, 600 } });
        panel = &MakeRect(canvas->Owner(), RectDef { .name = "Panel", .anchorMin = { 0, 0 }, .anchorMax = { 0, 0 }, .pivot = { 0, 0 },
            .anchoredPosition = { 100, 50 }, .sizeDelta = { 400, 300 } });
    }
    ~RectTransformTest() override { Screen::SetSize({ 1280, 720 }); }

    test::Harness harness;
    Canvas* canvas { nullptr };
    RectTransform* panel { nullptr };
};

TEST_F(RectTransformTest, CanvasCoversTheScreenInScaledUnits)
{
    RectTransform& root = *RectTransform::Of(canvas->Owner());
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    ExpectRect({ -400, -300, 800, 600 }, root.GetRect());
    ExpectRect({ 0, 0, 1600, 1200 }, root.WorldRect());
    // The panel sits 100 x 50 units from the lower-left corner: 200 x 100 screen pixels.
    ExpectRect({ 200, 100, 800, 600 }, panel->WorldRect());
    EXPECT_TRUE(Approximately(panel->Owner().Position(), { 200, 100, 0 }));
}

// A rect brought up to date, then moved from above through the engine transform (here by a
// plain object between the canvas and the rect, which has no rect of its own).
TEST_F(RectTransformTest, RectsFollowMovesOfAncestorsWithoutRects)
{
    GameObject& holder = panel->Owner().CreateChild("Holder");
    RectTransform& inner = MakeRect(holder, RectDef { .name = "Inner", .anchoredPosition = { 0, 0 }, .sizeDelta = { 10, 10 } });
    Vector3 before = inner.WorldPosition();
    holder.SetLocalPosition(holder.LocalPosition() + Vector3 { 7, 0, 0 });
    EXPECT_NEAR(inner.WorldPosition().x - before.x, 14, 1e-3f) << "7 units at scale 2";
    panel->SetAnchoredPosition(panel->AnchoredPosition() + Vector2 { 0, 5 });
    EXPECT_NEAR(inner.WorldPosition().y - before.y, 10, 1e-3f);
    EXPECT_NEAR(inner.WorldRect().x, inner.WorldPosition().x - 10, 1e-3f);
    // Moved itself through the engine transform: the rect takes the move as its own.
    Vector2 anchored = inner.AnchoredPosition();
    inner.Owner().SetLocalPosition(inner.Owner().LocalPosition() + Vector3 { 3, 0, 0 });
    EXPECT_NEAR(inner.AnchoredPosition().x, anchored.x + 3, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndOffsetsGiveWorldRects)
{
    // Inside the 400 x 300 panel whose lower-left is at screen (200, 100), scale 2.
    struct Case {
        const char* name;
        RectDef def;
        Rect world;
    } cases[] = {
        { "centred, default pivot", { .anchoredPosition = { 0, 0 }, .sizeDelta = { 100, 50 } }, { 500, 350, 200, 100 } },
        { "centred, moved", { .anchoredPosition = { 10, -20 }, .sizeDelta = { 100, 50 } }, { 520, 310, 200, 100 } },
        { "top-left anchor and pivot", { .anchorMin = { 0, 1 }, .anchorMax = { 0, 1 }, .pivot = { 0, 1 }, .anchoredPosition = { 5, -5 },
                                           .sizeDelta = { 40, 20 } },
            { 210, 650, 80, 40 } },
        { "stretch with inset", { .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { -20, -40 } }, { 220, 140, 760, 520 } },
        { "stretch across, fixed height at bottom", { .anchorMin = { 0, 0 }, .anchorMax = { 1, 0 }, .pivot = { 0.5f, 0 }, .sizeDelta = { 0, 30 } },
            { 200, 100, 800, 60 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = MakeRect(panel->Owner(), c.def);
        ExpectRect(c.world, rect.WorldRect());
        Vector3 pivot = rect.Owner().Position();
        EXPECT_NEAR(pivot.x, c.world.x + c.world.width * c.def.pivot.x, 1e-3f);
        EXPECT_NEAR(pivot.y, c.world.y + c.world.height * c.def.pivot.y, 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersAgree)
{
    RectTransform& rect = MakeRect(panel->Owner(), RectDef { .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { 0, 0 } });
    rect.SetOffsetMin({ 10, 20 });
    rect.SetOffsetMax({ -30, -40 });
    // 360 x 240 units, relative to its centred pivot.
    ExpectRect({ -180, -120, 360, 240 }, rect.GetRect());
    ExpectRect({ 200 + 20, 100 + 40, 720, 480 }, rect.WorldRect());
    EXPECT_EQ(rect.OffsetMin(), (Vector2 { 10, 20 }));
    EXPECT_EQ(rect.OffsetMax(), (Vector2 { -30, -40 }));
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rect.Size().x, 100);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, -300);
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes)
{
    RectTransform& corner = MakeRect(panel->Owner(), RectDef { .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .pivot = { 1, 1 }, .sizeDelta = { 10, 10 } });
    panel->SetSizeDelta({ 200, 100 });
    // Read through the engine transform: setters keep it current.
    EXPECT_TRUE(Approximately(corner.Owner().Position(), { 200 + 400, 100 + 200, 0 }));
}

// A setter brings the rects above it up to date before it changes anything, and what it then
// writes counts as current: later reads do not sync it again. So a change above that no read
// has picked up yet (here a stretched frame moved under a smaller column) must show in the set
// rect and its child whichever setter runs, as in a tree built that way from the start.
TEST_F(RectTransformTest, ASetterSeesChangesAboveItThatNoReadPickedUp)
{
    struct Case {
        const char* name;
        void (*set)(RectTransform&);
    };
    const Case cases[] = {
        { "SetAnchoredPosition", [](RectTransform& r) { r.SetAnchoredPosition({ 3, 4 }); } },
        { "SetSizeDelta", [](RectTransform& r) { r.SetSizeDelta({ 12, 8 }); } },
        { "SetPivot", [](RectTransform& r) { r.SetPivot({ 0, 0 }); } },
        { "SetAnchors", [](RectTransform& r) { r.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f }); } },
        { "SetPlacement", [](RectTransform& r) { r.SetPlacement({ 0, 1 }, { 0, 1 }, { 0, 0.5f }, { 15, -6 }); } },
        { "SetInsetAndSizeFromParentEdge", [](RectTransform& r) { r.SetInsetAndSizeFromParentEdge(RectEdge::Top, 5, 9); } },
        { "SetSize", [](RectTransform& r) { r.SetSize({ 7, 7 }); } },
        { "SetOffsetMin", [](RectTransform& r) { r.SetOffsetMin({ -20, -20 }); } },
    };
    RectTransform& wide = MakeRect(panel->Owner(), RectDef { .name = "Wide", .sizeDelta = { 300, 200 } });
    RectTransform& narrow = MakeRect(panel->Owner(), RectDef { .name = "Narrow", .sizeDelta = { 100, 50 } });
    auto makeFrame = [](RectTransform& column) -> std::pair<RectTransform*, RectTransform*> {
        RectTransform& frame = MakeRect(column.Owner(), RectDef { .name = "Frame", .anchorMin = { 0, 0 }, .anchorMax = { 1, 1 }, .sizeDelta = { 0, 0 } });
        RectTransform& rect = MakeRect(frame.Owner(), RectDef { .name = "Rect", .anchorMin = { 1, 1 }, .anchorMax = { 1, 1 }, .sizeDelta = { 10, 10 } });
        RectTransform& child = MakeRect(rect.Owner(), RectDef { .name = "Child", .anchorMin = { 1, 0 }, .anchorMax = { 1, 0 }, .sizeDelta = { 2, 2 } });
        return { &rect, &child };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [rect, child] = makeFrame(wide);
        (void)child->WorldRect();
        rect->ParentRect()->Owner().SetParent(&narrow.Owner(), KeepWorld::No);
        c.set(*rect);
        auto [twin, twinChild] = makeFrame(narrow);
        c.set(*twin);
        ExpectRect(twin->WorldRect(), rect->WorldRect());
        ExpectRect(twinChild->WorldRect(), child->WorldRect());
    }
}

// SetPlacement updates the rect and its children once; they must end as after the three
// setters it stands for, also when the object was moved through the engine transform first.
TEST_F(RectTransformTest, SetPlacementEndsAsTheSettersItStandsFor)
{
    auto makePair = [&](const char* name) {
        RectTransform& rect = MakeRect(panel->Owner(), RectDef { .name = name, .pivot = { 0, 1 }, .sizeDelta = { 40, 20 } });
        RectTransform& child = MakeRect(rect.Owner(), RectDef { .anchorMin = { 1, 0 }, .anchorMax = { 1, 0 }, .sizeDelta = { 4, 4 } });
        rect.Owner().SetPosition({ 330, 260, 0 });
        return std::pair<RectTransform*, RectTransform*> { &rect, &child };
    };
    auto [stepped, steppedChild] = makePair("Stepped");
    auto [placed, placedChild] = makePair("Placed");
    stepped->SetAnchors({ 0, 1 }, { 0, 1 });
    stepped->SetPivot({ 0, 0.5f });
    stepped->SetAnchoredPosition({ 15, -30 });
    placed->SetPlacement({ 0, 1 }, { 0, 1 }, { 0, 0.5f }, { 15, -30 });
    EXPECT_EQ(placed->AnchoredPosition(), stepped->AnchoredPosition());
    ExpectRect(stepped->WorldRect(), placed->WorldRect());
    ExpectRect(steppedChild->WorldRect(), placedChild->WorldRect());
    EXPECT_TRUE(Approximately(placedChild->Owner().Position(), steppedChild->Owner().Position()));
}

TEST_F(RectTransformTest, MovingThroughTheEngineTransformIsAdopted)
{
    RectTransform& rect = MakeRect(panel->Owner(), RectDef { .sizeDelta = { 10, 10 } });
    rect.Owner().SetPosition({ 300, 300, 0 });
    // Screen (300, 300) is (50, 100) units from the panel's corner, whose centre is at (200, 150).
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2 { -150, -50 }));

    // Reparenting keeping the world position keeps the rect where it was on screen.
    rect.Owner().SetParent(&canvas->Owner(), KeepWorld::Yes);
    ExpectRect({ 290, 290, 20, 20 }, rect.WorldRect());
    // Keeping the local placement keeps anchoredPosition against the new parent.
    rect.Owner().SetParent(&panel->Owner(), KeepWorld::No);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2 { -250, -150 }));
    ExpectRect({ 200 + 400 - 500 - 10, 100 + 300 - 300 - 10, 20, 20 }, rect.WorldRect());
}

TEST_F(RectTransformTest, ScreenResizeRescalesTheCanvas)
{
    Screen::SetSize({ 800, 600 });
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    ExpectRect({ 100, 50, 400, 300 }, panel->WorldRect());
}

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightLogarithmically)
{
    CanvasScaler scaler;
    scaler.SetMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({ 800, 600 });
    struct Case {
        const char* name;
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        { "width", { 1600, 600 }, 0, 2 },
        { "height", { 1600, 600 }, 1, 1 },
        { "half way is the geometric mean", { 1600, 600 }, 0.5f, std::sqrt(2.0f) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-4f);
    }
    scaler.SetMode(ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({ 1600, 600 }), 1.5f);
}

} // namespace
} // namespace qx5
