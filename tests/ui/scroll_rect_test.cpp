/*
 * Drives a ScrollRect through simulated wheel turns and pointer drags and checks how far its
 * content has moved. The fixture builds the view and reads the content's y; the harness queues
 * input and steps frames, so a test acts first and reads the position afterwards. The last test
 * puts a subclass on the same object to change which mouse button scrolls.
 */
#include "ui/scroll_rect.h"

#include "ui_scene.h"

namespace qx5 {
namespace {

// A 200 x 200 view centred on the screen over a 200 x 600 content hanging from its top:
// the content may move up by 400 units and never down.
class ScrollRectTest : public test::UiScene {
protected:
    ScrollRectTest()
    {
        scroll = &MakeScrollView(Root(), ScrollViewDef { .rect = At("Scroll", { 400, 300 }, { 200, 200 }), .scrollSensitivity = 10,
            .contentSize = { 200, 600 } });
        // With inertia on, the content would coast on after a release and the exact positions
        // below would not hold.
        scroll->SetInertia(false);
        MakeImage(scroll->Content()->Owner(), ImageDef { .rect = FillParent("Items") });
    }
    // 0 with the content's top in view, rising as the content moves up, to 400 at its end.
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }
    void Wheel(float steps)
    {
        // The pointer goes to the view's centre first, because the wheel acts on what lies under
        // it; the step then delivers both.
        harness.MovePointer({ 400, 300 });
        harness.GetInput().QueueScroll({ 0, steps });
        harness.Step();
    }

    ScrollRect* scroll { nullptr };
};

TEST_F(ScrollRectTest, WheelScrollsBySensitivityAndClamps)
{
    // The cases share one content and depend on their order: -3 steps of 10 give 30, one step back
    // gives 20, 50 steps back would give -480 and stop at 0, and -500 steps would give 5000 and
    // stop at 400.
    struct Case {
        const char* name;
        float steps;
        float y;
    } cases[] = {
        { "towards the user reveals what is below", -3, 30 },
        { "away from the user goes back", 1, 20 },
        { "past the top stops at the top", 50, 0 },
        { "past the bottom stops at the end", -500, 400 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wheel(c.steps);
        EXPECT_FLOAT_EQ(ContentY(), c.y);
    }
}

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointerWithinBounds)
{
    // The content follows from the frame the drag began: the first 12.5 px step crosses the
    // 10 px threshold, the remaining 87.5 px move the content.
    harness.Drag({ 400, 250 }, { 400, 350 });
    EXPECT_FLOAT_EQ(ContentY(), 87.5f);
    harness.Drag({ 400, 350 }, { 400, 150 });
    // Down 200 px: the first 25 px step only starts the drag, and the other 175 px exceed the 87.5
    // available, so the content stops at its top.
    EXPECT_FLOAT_EQ(ContentY(), 0);
    harness.Drag({ 400, 100 }, { 400, 390 });
    // Pressed outside the view (at y 100): nothing moves.
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, ADisabledScrollViewIgnoresDragsAndTheWheel)
{
    scroll->SetEnabled(false);
    harness.Drag({ 400, 250 }, { 400, 350 });
    Wheel(-3);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    scroll->SetEnabled(true);
    Wheel(-3);
    // Just the one turn made after enabling: input from the disabled time is not caught up.
    EXPECT_FLOAT_EQ(ContentY(), 30);
}

TEST_F(ScrollRectTest, InertiaCoastsAfterADragAndStopMovementHalts)
{
    scroll->SetInertia(true);
    harness.Drag({ 400, 250 }, { 400, 330 }, 4);
    float released = ContentY();
    harness.Step(3);
    EXPECT_GT(ContentY(), released);
    scroll->StopMovement();
    // Read after the stop, so that equality three frames later shows no coasting is left.
    float stopped = ContentY();
    harness.Step(3);
    EXPECT_FLOAT_EQ(ContentY(), stopped);
}

// The editor's variant overrides the drag notifications to choose which drags scroll.
class MiddleButtonScroll final : public ScrollRect {
public:
    QX5_COMPONENT(MiddleButtonScroll)
    void OnBeginDrag(PointerEventData& data) override
    {
        // The base class gets a relabelled copy, so the caller's event keeps its real button.
        if (PointerEventData relabelled = data; Relabel(relabelled))
            ScrollRect::OnBeginDrag(relabelled);
    }
    void OnDrag(PointerEventData& data) override
    {
        if (PointerEventData relabelled = data; Relabel(relabelled))
            ScrollRect::OnDrag(relabelled);
    }
    void OnEndDrag(PointerEventData& data) override
    {
        if (PointerEventData relabelled = data; Relabel(relabelled))
            ScrollRect::OnEndDrag(relabelled);
    }

private:
    // Turns a middle-button event into a left-button one and returns true; for another button it
    // returns false with the data untouched, and the caller then skips the base class.
    static bool Relabel(PointerEventData& data)
    {
        if (data.button != PointerButton::Middle)
            return false;
        data.button = PointerButton::Left;
        return true;
    }
};

TEST_F(ScrollRectTest, ASubclassChoosesWhichDragsScroll)
{
    GameObject& object = scroll->Owner();
    auto& variant = object.AddComponent<MiddleButtonScroll>();
    variant.SetContent(scroll->Content());
    variant.SetViewport(scroll->Viewport());
    variant.SetHorizontal(false);
    variant.SetInertia(false);
    // Both components now move the same content, so the original is switched off to leave the
    // variant as the one that answers the drags.
    scroll->SetEnabled(false);
    // The last two arguments are the step count and the button: 0 is left, which the variant
    // ignores, and 2 is middle, which it scrolls with.
    harness.Drag({ 400, 250 }, { 400, 350 }, 8, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    harness.Drag({ 400, 250 }, { 400, 350 }, 8, 2);
    EXPECT_FLOAT_EQ(ContentY(), 87.5f);
}

} // namespace
} // namespace qx5
