// Dragging blocks, operations and triggers with scripted pointer input: where they land, what
// travels with them, the ghost, inputs covered and restored, and drops with no target.
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

class DragBlockTest : public ::testing::Test {
protected:
    // A trigger at (50, 550) with A, B, C in its body; B is a loop holding D.
    void BuildStack()
    {
        // Each parent is placed before its contents, because Place needs the body to exist.
        // Siblings stack in the order they are placed, which gives A, B, C.
        trigger = &scene.Place(Trigger("T"), { 50, 550 });
        GameObject& body = EditorScene::BodyOf(*trigger);
        a = &scene.Place(Simple("A"), {}, &body);
        b = &scene.Place(Loop("B"), {}, &body);
        c = &scene.Place(Simple("C"), {}, &body);
        d = &scene.Place(Simple("D"), {}, &EditorScene::BodyOf(*b));
        Settle();
    }
    // Sizes climb one level of nesting per pass, so a single frame would not carry D's height
    // through B up to the trigger.
    void Settle() { scene.harness.Step(4); }
    void Hover(Vector2 p)
    {
        scene.harness.MovePointer(p);
        scene.harness.Step();
    }
    // Direct children only, in sibling order. A ghost left in the body would be listed too, so an
    // exact match also shows that it is gone.
    static std::vector<std::string> Names(GameObject& parent)
    {
        std::vector<std::string> names;
        for (auto& child : parent.Children())
            names.push_back(child->Name());
        return names;
    }

    EditorScene scene;
    GameObject* trigger { nullptr };
    GameObject *a { nullptr }, *b { nullptr }, *c { nullptr }, *d { nullptr };
};

TEST_F(DragBlockTest, PlacementStacksChildrenOverlappingByTheNotch)
{
    BuildStack();
    float bodyTop = EditorScene::TopLeft(EditorScene::BodyOf(*trigger)).y;
    // With a body top of 500, A's top is at 510 and B's at 510 - 40 = 470. B's real height is used
    // for C because D makes it taller: were it 110, C would start at 470 - 100 = 370.
    EXPECT_FLOAT_EQ(EditorScene::TopLeft(*a).y, bodyTop + 10);
    EXPECT_FLOAT_EQ(EditorScene::TopLeft(*b).y, EditorScene::TopLeft(*a).y - (50 - 10));
    EXPECT_FLOAT_EQ(EditorScene::TopLeft(*c).y, EditorScene::TopLeft(*b).y - (RectTransform::Of(*b)->Size().y - 10));
    EXPECT_FLOAT_EQ(EditorScene::TopLeft(*a).x, EditorScene::TopLeft(*trigger).x + 20);
}

TEST_F(DragBlockTest, DraggingTheSecondBlockTakesWhatIsNestedAndTheThirdClosesTheGap)
{
    BuildStack();
    Vector2 cBefore = EditorScene::TopLeft(*c);
    Vector2 from = EditorScene::Grip(*b);
    Hover(from);
    scene.harness.Drag(from, { 400, 300 }, 6);
    Settle();
    EXPECT_EQ(b->Parent(), scene.env) << "released over the environment away from any spot";
    EXPECT_TRUE(d->IsChildOf(*b));
    EXPECT_EQ(Names(EditorScene::BodyOf(*trigger)), (std::vector<std::string> { "A", "C" }));
    EXPECT_GT(EditorScene::TopLeft(*c).y, cBefore.y) << "C moved up into B's place";
    // Passes both for a ghost with no parent and for one parked somewhere outside the canvas.
    EXPECT_FALSE(scene.ghost->Parent() && scene.ghost->Parent()->IsChildOf(*scene.canvas)) << "the ghost is out of the UI tree";
}

TEST_F(DragBlockTest, ABlockDroppedNearABodyBecomesItsFirstChildWithTheGhostShownMeanwhile)
{
    BuildStack();
    GameObject& loose = scene.Place(Simple("N"), { 400, 200 });
    Settle();
    Vector2 from = EditorScene::Grip(loose);
    // The first offset is the grip inside the block, the second how far the block's corner should
    // miss the body's corner. DragVia's first pixel comes off that, so the corner ends 7 px right
    // of the body's corner and 6 px above it.
    Vector2 target = EditorScene::TopLeft(EditorScene::BodyOf(*b)) + Vector2 { 5, -5 } + Vector2 { 8, 6 };
    auto& h = scene.harness;
    scene.DragVia(from, target);
    // Checked with the button still down, since the ghost stands in the body only during the drag.
    // Index 0 puts it ahead of D.
    EXPECT_EQ(scene.ghost->Parent(), &EditorScene::BodyOf(*b));
    EXPECT_EQ(scene.ghost->SiblingIndex(), 0);
    EXPECT_TRUE(scene.ghost->ActiveSelf());
    h.Release();
    h.Step();
    Settle();
    EXPECT_EQ(Names(EditorScene::BodyOf(*b)), (std::vector<std::string> { "N", "D" }));
}

TEST_F(DragBlockTest, NearAnOuterAreaInsideABodyTheBlockLandsRightAfterThatBlock)
{
    BuildStack();
    GameObject& loose = scene.Place(Simple("N"), { 400, 200 });
    Settle();
    // A's outer area is right under A; aim the dragged block's corner there, well away from
    // the trigger's and B's body spots.
    Vector2 outer = EditorScene::TopLeft(*a) - Vector2 { 0, 50 };
    Vector2 from = EditorScene::Grip(loose);
    // The grip offset again, then a small miss: less DragVia's first pixel, the block's corner
    // ends 5 px right of and 3 px below A's lower left corner.
    scene.DragVia(from, outer + Vector2 { 5, -5 } + Vector2 { 6, -3 });
    scene.harness.Release();
    scene.harness.Step(3);
    EXPECT_EQ(Names(EditorScene::BodyOf(*trigger)), (std::vector<std::string> { "A", "N", "B", "C" }));
}

TEST_F(DragBlockTest, NearTheOuterAreaOfALooseBlockTheBlockStaysLoose)
{
    GameObject& host = scene.Place(Simple("Host"), { 100, 400 });
    GameObject& loose = scene.Place(Simple("N"), { 400, 200 });
    Settle();
    Vector2 from = EditorScene::Grip(loose);
    // Host is 50 px high, so this aims N's corner at Host's lower left corner: for a Host at (100,
    // 400) the pointer goes to (105, 345).
    Vector2 underHost = EditorScene::TopLeft(host) - Vector2 { 0, 50 } + Vector2 { 5, -5 };
    Hover(from);
    auto& h = scene.harness;
    h.Press();
    h.Step();
    h.MovePointer(underHost);
    h.Step();
    EXPECT_FALSE(scene.ghost->ActiveSelf()) << "no ghost for a loose block's outer area";
    h.Release();
    h.Step();
    EXPECT_EQ(loose.Parent(), scene.env);
    EXPECT_EQ(host.Parent(), scene.env);
}

TEST_F(DragBlockTest, ReleasedOverThePaletteTheBlockIsDestroyed)
{
    GameObject& loose = scene.Place(Simple("N"), { 400, 200 });
    // Turns false when the block is destroyed; loose itself must not be touched after the drop.
    Ref<GameObject> handle = &loose;
    Settle();
    Vector2 from = EditorScene::Grip(loose);
    Hover(from);
    scene.DragTo(from, { EditorScene::kPaletteLeft + 100, 300 });
    EXPECT_FALSE(handle);
}

TEST_F(DragBlockTest, AnOperationPluggedIntoAnInputAndPulledOutRestoresTheInputAtOnce)
{
    GameObject& first = scene.Place(WithInput("First"), { 50, 500 });
    GameObject& second = scene.Place(WithInput("Second"), { 50, 300 });
    GameObject& op = scene.Place(Operation("Op"), { 400, 150 });
    Settle();
    GameObject& firstInput = EditorScene::HeaderOf(first).Child(1);
    GameObject& secondInput = EditorScene::HeaderOf(second).Child(1);

    Vector2 from = EditorScene::Grip(op);
    // The operation's corner on the input's left-middle point (the input's drop position).
    scene.DragVia(from, EditorScene::TopLeft(firstInput) + Vector2 { 0, -15 } + Vector2 { 5, -5 });
    scene.harness.Release();
    scene.harness.Step(3);
    ASSERT_EQ(op.Parent(), &EditorScene::HeaderOf(first));
    // The operation takes over the input's place among the header's items, while the input is
    // hidden and not destroyed, so that it can come back later.
    EXPECT_EQ(op.SiblingIndex(), 1);
    EXPECT_FALSE(firstInput.ActiveSelf());
    EXPECT_FALSE(firstInput.GetComponent<Outline>()->IsEnabled());

    // Taken afresh, because the operation now sits in the header and the old point no longer lies
    // on it.
    from = EditorScene::Grip(op);
    Hover(from);
    auto& h = scene.harness;
    h.Press();
    h.Step();
    h.MovePointer(from + Vector2 { 1, 0 });
    h.Step();
    EXPECT_TRUE(firstInput.ActiveSelf()) << "shown again on the first drag frame";
    EXPECT_EQ(firstInput.SiblingIndex(), 1);
    // Half the 30 px item height leads to the left-middle point. The 6 is the 5 px grip plus the
    // pixel already moved in the first drag frame, so the operation's corner lands right on that
    // point.
    h.MovePointer(EditorScene::TopLeft(secondInput) + Vector2 { 0, -15 } + Vector2 { 6, -5 });
    h.Step();
    EXPECT_TRUE(secondInput.GetComponent<Outline>()->IsEnabled()) << "the target input lights up";
    h.Release();
    h.Step();
    Settle();
    EXPECT_EQ(op.Parent(), &EditorScene::HeaderOf(second));
    EXPECT_FALSE(secondInput.ActiveSelf());
    EXPECT_TRUE(firstInput.ActiveSelf());
    auto& header = *EditorScene::HeaderOf(second).GetComponent<QX5_BlockSectionHeader>();
    // The fixture's items are all inputs; the covered one was the second.
    ASSERT_EQ(header.InputsArray().size(), 2u);
    EXPECT_EQ(&header.InputsArray()[1]->Transform(), &op) << "the operation holds the input's position";
}

TEST_F(DragBlockTest, AnOperationNeverHighlightsItsOwnInputs)
{
    BlockDef withInput = Operation("Op");
    // A second item with a spot gives the operation an input of its own. No other block is in the
    // scene, so this is the one input that the drag could wrongly pick.
    withInput.sections[0].itemWidths = { 40, 70 };
    withInput.sections[0].inputs = { 1 };
    GameObject& op = scene.Place(withInput, { 400, 150 });
    Settle();
    GameObject& ownInput = EditorScene::HeaderOf(op).Child(1);
    Vector2 from = EditorScene::Grip(op);
    Hover(from);
    auto& h = scene.harness;
    h.Press();
    h.Step();
    h.MovePointer(from + Vector2 { 2, 0 });
    h.Step();
    EXPECT_FALSE(ownInput.GetComponent<Outline>()->IsEnabled());
    EXPECT_EQ(scene.manager->CurrentSpot(), nullptr);
}

} // namespace
} // namespace editor_test
