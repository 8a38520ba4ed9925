/*
 * Lays out overlapping boxes on one or two canvases and checks which of them a point hits, and in
 * what order. The fixture builds each box and turns a query into a list of object names, so a test
 * compares both the hits and their order in one step. The last test calls the free RaycastAll with
 * its own list of raycasters instead of going through the event system. Screen and canvas
 * coordinates match here: the canvas centre is at (400, 300).
 */
#include "ui/graphic_raycaster.h"

#include "ui/rect_mask_2d.h"
#include "ui_scene.h"

#include <string>
#include <vector>

namespace qx5 {
namespace {

class RaycastTest : public test::UiScene {
protected:
    // Keeps the order RaycastAll gave, front-most first, so comparing the result with a list also
    // checks the sorting. An empty result means nothing was hit.
    std::vector<std::string> HitNames(Vector2 point)
    {
        std::vector<RaycastResult> hits;
        events->RaycastAll(point, hits);
        std::vector<std::string> names;
        for (auto& hit : hits)
            names.push_back(hit.gameObject->Name());
        return names;
    }
    // The centre is given in the parent's space. The Image comes back by reference so a caller can
    // switch it off in the same statement or use its Owner() as parent for another box.
    Image& Box(GameObject& parent, std::string name, Vector2 center, Vector2 size)
    {
        return MakeImage(parent, ImageDef { .rect = At(std::move(name), center, size) });
    }
};

TEST_F(RaycastTest, FrontMostFirstAcrossSiblingsChildrenAndCanvases)
{
    Image& back = Box(Root(), "Back", { 400, 300 }, { 200, 200 });
    // Children of Back are positioned in Back's space: its centre is the canvas centre too.
    Box(back.Owner(), "Back child", { 400, 300 }, { 50, 50 });
    Box(Root(), "Front", { 450, 300 }, { 100, 100 });
    // These three boxes span x 250 to 550 and y 150 to 450 and come after Front among the
    // siblings. If one of them counted as a target, it would lead the root canvas's hits at each
    // point below except (10, 10).
    Box(Root(), "Not a target", { 400, 300 }, { 300, 300 }).SetRaycastTarget(false);
    Box(Root(), "Inactive", { 400, 300 }, { 300, 300 }).Owner().SetActive(false);
    Box(Root(), "Disabled", { 400, 300 }, { 300, 300 }).SetEnabled(false);
    Canvas& top = MakeCanvas(harness.GetWorld(), CanvasDef { .name = "Top", .sortOrder = 5, .scaleMode = ScaleMode::ConstantPixelSize });
    Box(top.Owner(), "On top canvas", { 420, 300 }, { 20, 20 });

    struct Case {
        const char* name;
        Vector2 point;
        // Front to back. At x = 390 Front is missing because it spans 400 to 500, while Back child
        // spans 375 to 425.
        std::vector<std::string> hits;
    } cases[] = {
        { "overlap of everything", { 420, 300 }, { "On top canvas", "Front", "Back child", "Back" } },
        { "later sibling over earlier", { 480, 300 }, { "Front", "Back" } },
        { "child over parent", { 390, 300 }, { "Back child", "Back" } },
        { "only the back", { 320, 380 }, { "Back" } },
        { "nothing", { 10, 10 }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitNames(c.point), c.hits);
    }
    // A lower sort order puts the canvas behind.
    top.SetSortOrder(-1);
    EXPECT_EQ(HitNames({ 420, 300 }), (std::vector<std::string> { "Front", "Back child", "Back", "On top canvas" }));
}

TEST_F(RaycastTest, AViewportMaskClipsHitsBelowIt)
{
    Image& viewport = Box(Root(), "Viewport", { 400, 300 }, { 100, 100 });
    viewport.Owner().AddComponent<RectMask2D>();
    // Item spans y 300 to 500 and Viewport 250 to 350, so they share only 300 to 350. A point at y
    // = 340 lies in both, one at y = 450 in Item alone.
    Box(viewport.Owner(), "Item", { 400, 400 }, { 100, 200 });
    // Inside the viewport both hit; outside it the item is clipped although its rect holds the point.
    EXPECT_EQ(HitNames({ 400, 340 }), (std::vector<std::string> { "Item", "Viewport" }));
    EXPECT_TRUE(HitNames({ 400, 450 }).empty());
    viewport.Owner().GetComponent<RectMask2D>()->SetEnabled(false);
    // With the mask off Item is hit again, but Viewport is still absent since its own rect ends at
    // y = 350.
    EXPECT_EQ(HitNames({ 400, 450 }), (std::vector<std::string> { "Item" }));
}

// Repeated queries reuse a list of targets; every kind of change between queries must show.
TEST_F(RaycastTest, HitsFollowChangesBetweenRepeatedQueries)
{
    Image& a = Box(Root(), "A", { 400, 300 }, { 100, 100 });
    Image& b = Box(Root(), "B", { 400, 300 }, { 50, 50 });
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HitNames({ 400, 300 }), (std::vector<std::string> { "B", "A" }));
    // B's centre goes from x = 400 to 600, so it now covers 575 to 625 and no longer overlaps A.
    RectTransform::Of(b.Owner())->SetAnchoredPosition({ 200, 0 });
    EXPECT_EQ(HitNames({ 400, 300 }), (std::vector<std::string> { "A" })) << "moved away";
    EXPECT_EQ(HitNames({ 600, 300 }), (std::vector<std::string> { "B" }));
    a.SetRaycastTarget(false);
    EXPECT_TRUE(HitNames({ 400, 300 }).empty()) << "no longer a target";
    // A must be a target again here, as the checks for C below expect it behind the new box.
    a.SetRaycastTarget(true);
    b.Owner().SetActive(false);
    EXPECT_TRUE(HitNames({ 600, 300 }).empty()) << "deactivated";
    Box(Root(), "C", { 400, 300 }, { 20, 20 });
    EXPECT_EQ(HitNames({ 400, 300 }), (std::vector<std::string> { "C", "A" })) << "added";
    DestroyImmediate(a.Owner());
    EXPECT_EQ(HitNames({ 400, 300 }), (std::vector<std::string> { "C" })) << "destroyed";
}

TEST_F(RaycastTest, RaycastersAreQueriedInTheOrderGiven)
{
    Box(Root(), "Lower", { 400, 300 }, { 50, 50 });
    Canvas& other = MakeCanvas(harness.GetWorld(), CanvasDef { .name = "Other", .sortOrder = 1, .scaleMode = ScaleMode::ConstantPixelSize });
    Box(other.Owner(), "Upper", { 400, 300 }, { 50, 50 });
    // Deliberately the reverse of the sort order: Other has 1 and would come first through the
    // event system, yet Lower must lead because its raycaster is listed first.
    GraphicRaycaster* order[] = { Root().GetComponent<GraphicRaycaster>(), other.Owner().GetComponent<GraphicRaycaster>() };
    std::vector<RaycastResult> hits;
    RaycastAll(order, { 400, 300 }, hits);
    // An assert, because the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Lower");
    EXPECT_EQ(hits[1].gameObject->Name(), "Upper");
    EXPECT_EQ(hits[1].graphic, other.Owner().Find("Upper")->GetComponent<Graphic>());
}

} // namespace
} // namespace qx5
