// The pointer protocol of the drag-and-drop manager, driven by scripted input: when the press
// is resolved, what counts as a drag frame, the long press, and the two bus events.
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

class DragDropManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameObject& object = AddRect(scene.env->CreateChild("Draggable"), { 100, 100 });
        EditorScene::Anchor(object, { 0, 0 }, { 0, 0 }, { 100, 100 });
        object.AddComponent<Image>();
        drag = &object.AddComponent<RecordingDrag>();
        Hover(scene, on);
    }

    // The pointer arrives in a frame of its own, so the press frame does not move it.
    static void Hover(EditorScene& s, Vector2 position)
    {
        s.harness.MovePointer(position);
        s.harness.Step();
    }

    EditorScene scene;
    RecordingDrag* drag { nullptr };
    Vector2 on { 150, 150 };
};

TEST_F(DragDropManagerTest, PressIsResolvedAtTheEndOfThePressFrame)
{
    auto& h = scene.harness;
    h.MovePointer(on);
    h.Press();
    bool resolvedDuringFrame = true;
    h.GetWorld().SetDrawStep([&] { resolvedDuringFrame = scene.manager->CurrentDrag() != nullptr; });
    h.Step();
    h.GetWorld().SetDrawStep(nullptr);
    EXPECT_FALSE(resolvedDuringFrame) << "the draggable is found only after the frame was drawn";
    EXPECT_EQ(scene.manager->CurrentDrag(), drag);
    EXPECT_EQ(drag->calls, std::vector<std::string> { "down" });
}

TEST_F(DragDropManagerTest, PressAndReleaseWithoutMovementRaisesOnlyPointerUpEnd)
{
    scene.harness.Click(on);
    EXPECT_EQ(drag->Count("up"), 0);
    EXPECT_EQ(drag->Count("drag"), 0);
    EXPECT_EQ(scene.counter->upEnds, 1);
    EXPECT_EQ(scene.counter->drags, 0);
    EXPECT_EQ(scene.manager->CurrentDrag(), nullptr);
}

TEST_F(DragDropManagerTest, OnlyFramesThatMoveMoreThanHalfAPixelAreDragFrames)
{
    struct Case {
        const char* name;
        std::vector<float> stepsPx;
        int dragFrames;
    };
    const Case cases[] {
        { "half a pixel per frame never drags", { 0.5f, 0.5f, 0.5f, 0.5f }, 0 },
        { "just over half a pixel drags", { 0.51f }, 1 },
        { "the threshold is per frame, not since the press", { 0.4f, 0.4f, 0.4f, 2.0f, 0 }, 1 },
        { "each moving frame counts", { 3, 0, 3, 3 }, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorScene fresh;
        GameObject& object = AddRect(fresh.env->CreateChild("Draggable"), { 100, 100 });
        EditorScene::Anchor(object, { 0, 0 }, { 0, 0 }, { 100, 100 });
        object.AddComponent<Image>();
        auto& recorder = object.AddComponent<RecordingDrag>();
        auto& h = fresh.harness;
        Hover(fresh, on);
        h.Press();
        h.Step();
        Vector2 position = on;
        for (float step : c.stepsPx) {
            position.x += step;
            h.MovePointer(position);
            h.Step();
        }
        h.Release();
        h.Step();
        EXPECT_EQ(recorder.Count("drag"), c.dragFrames);
        EXPECT_EQ(fresh.counter->drags, c.dragFrames);
        EXPECT_EQ(recorder.Count("up"), c.dragFrames > 0 ? 1 : 0);
        EXPECT_EQ(fresh.counter->upEnds, 1);
    }
}

TEST_F(DragDropManagerTest, DragOverNothingStillRaisesTheEvents)
{
    Hover(scene, { 600, 500 });
    scene.harness.Drag({ 600, 500 }, { 620, 520 }, 4);
    EXPECT_EQ(scene.counter->drags, 4);
    EXPECT_EQ(scene.counter->upEnds, 1);
    EXPECT_TRUE(drag->calls.empty());
}

TEST_F(DragDropManagerTest, ADragFrameInThePressFrameFindsNoDraggable)
{
    auto& h = scene.harness;
    h.MovePointer({ 140, 140 });
    h.Step();
    h.MovePointer(on);
    h.Press();
    h.Step();
    EXPECT_EQ(drag->Count("drag"), 0);
    EXPECT_EQ(scene.counter->drags, 1);
    EXPECT_EQ(drag->Count("down"), 1);
}

TEST_F(DragDropManagerTest, LongPressActsAsSecondaryPressAndRepeatsEverySixTenths)
{
    auto& h = scene.harness;
    h.MovePointer(on);
    h.Press();
    h.Step();
    // 60 frames a second: 0.5 s held, then 0.67 s, then 1.33 s.
    h.Step(30);
    EXPECT_EQ(drag->Count("right"), 0);
    h.Step(10);
    EXPECT_EQ(drag->Count("right"), 1);
    h.Step(40);
    EXPECT_EQ(drag->Count("right"), 2);
    h.Release();
    h.Step(60);
    EXPECT_EQ(drag->Count("right"), 2) << "the timer stops with the release";
}

TEST_F(DragDropManagerTest, SecondaryButtonHitsTheDraggableUnderThePointer)
{
    scene.harness.Click(on, 1);
    EXPECT_EQ(drag->calls, std::vector<std::string> { "right" });
    EXPECT_EQ(scene.counter->upEnds, 0) << "only the primary release raises OnPointerUpEnd";
}

TEST_F(DragDropManagerTest, WhileAMenuIsOpenMovingNeitherDragsNorRaisesOnDrag)
{
    auto& h = scene.harness;
    h.MovePointer(on);
    h.Press();
    h.Step();
    scene.menus->open = true;
    for (int i = 1; i <= 5; ++i) {
        h.MovePointer(on + Vector2 { 10.0f * float(i), 0 });
        h.Step();
    }
    h.Release();
    h.Step();
    EXPECT_EQ(drag->Count("drag"), 0);
    EXPECT_EQ(drag->Count("up"), 0);
    EXPECT_EQ(scene.counter->drags, 0);
    EXPECT_EQ(scene.counter->upEnds, 1);
}

TEST_F(DragDropManagerTest, SpotRegistryIgnoresNoneAndRepeats)
{
    auto& spot = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    std::size_t registered = scene.manager->SpotsList().size();
    scene.manager->AddToSpotsList(&spot);
    scene.manager->AddToSpotsList(nullptr);
    EXPECT_EQ(scene.manager->SpotsList().size(), registered);
    spot.Owner().SetActive(false);
    EXPECT_EQ(scene.manager->SpotsList().size(), registered - 1) << "a disabled spot leaves the list";
    scene.manager->RemoveFromSpotsList(&spot);
    EXPECT_EQ(scene.manager->SpotsList().size(), registered - 1);
}

// Listed by hand while its component is disabled, a spot stays listed when it is destroyed (no
// disable step runs again to unregister it); once deleted it must leave the list all the same.
TEST_F(DragDropManagerTest, ASpotDeletedWhileStillListedLeavesTheList)
{
    auto& spot = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    std::size_t registered = scene.manager->SpotsList().size();
    spot.SetEnabled(false);
    scene.manager->AddToSpotsList(&spot);
    ASSERT_EQ(scene.manager->SpotsList().size(), registered);
    Destroy(spot.Owner());
    scene.harness.Step();
    EXPECT_EQ(scene.manager->SpotsList().size(), registered - 1);
}

// Spots made one after another keep no manager that is gone: each takes the scene's first one.
TEST_F(DragDropManagerTest, SpotsJoinTheManagerTheSceneHasWhenTheyAreMade)
{
    auto listed = [](QX5_DragDropManager& manager, I_QX5_Spot& spot) {
        return std::ranges::any_of(manager.SpotsList(), [&](auto& ref) { return ref.Get() == &spot; });
    };
    auto& first = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    EXPECT_TRUE(listed(*scene.manager, first));
    DestroyImmediate(*scene.manager);
    auto& replacement = scene.env->CreateChild("Manager").AddComponent<QX5_DragDropManager>();
    auto& second = scene.env->CreateChild("Spot 2").AddComponent<QX5_SpotBlockBody>();
    EXPECT_TRUE(listed(replacement, second));
}

// The manager kept for later spots is the scene's earliest one that is not destroyed: a manager
// made later takes no spots from it, and once it is marked for destruction it takes no more.
TEST_F(DragDropManagerTest, SpotsJoinTheEarliestManagerThatIsNotDestroyed)
{
    auto listed = [](QX5_DragDropManager& manager, I_QX5_Spot& spot) {
        return std::ranges::any_of(manager.SpotsList(), [&](auto& ref) { return ref.Get() == &spot; });
    };
    auto& first = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    auto& later = scene.env->CreateChild("Later manager").AddComponent<QX5_DragDropManager>();
    auto& second = scene.env->CreateChild("Spot 2").AddComponent<QX5_SpotBlockBody>();
    EXPECT_TRUE(listed(*scene.manager, first));
    EXPECT_TRUE(listed(*scene.manager, second));
    EXPECT_FALSE(listed(later, second));
    Destroy(*scene.manager);
    auto& third = scene.env->CreateChild("Spot 3").AddComponent<QX5_SpotBlockBody>();
    EXPECT_TRUE(listed(later, third));
}

// How often the spot stands in the manager's list.
std::size_t TimesListed(QX5_DragDropManager& manager, I_QX5_Spot& spot)
{
    return std::ranges::count_if(manager.SpotsList(), [&](auto& ref) { return ref.Get() == &spot; });
}

// A spot can be in several managers' lists; each lists it once, adds and removes only its own
// entry, and that holds on as managers go and holes in the lists are closed.
TEST_F(DragDropManagerTest, EachManagerListsASpotOnceWhateverOtherManagersDo)
{
    auto& spot = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    auto& second = scene.env->CreateChild("Second manager").AddComponent<QX5_DragDropManager>();
    second.AddToSpotsList(&spot);
    second.AddToSpotsList(&spot);
    scene.manager->AddToSpotsList(&spot);
    EXPECT_EQ(TimesListed(*scene.manager, spot), 1u);
    EXPECT_EQ(TimesListed(second, spot), 1u);
    second.RemoveFromSpotsList(&spot);
    EXPECT_EQ(TimesListed(second, spot), 0u);
    EXPECT_EQ(TimesListed(*scene.manager, spot), 1u) << "removing from one manager leaves the others";
    second.AddToSpotsList(&spot);
    DestroyImmediate(*scene.manager);
    second.AddToSpotsList(&spot);
    EXPECT_EQ(TimesListed(second, spot), 1u) << "listed before the first manager went";
    auto& third = scene.env->CreateChild("Third manager").AddComponent<QX5_DragDropManager>();
    third.AddToSpotsList(&spot);
    third.AddToSpotsList(&spot);
    EXPECT_EQ(TimesListed(third, spot), 1u);
    second.RemoveFromSpotsList(&spot);
    EXPECT_EQ(TimesListed(second, spot), 0u);
    EXPECT_EQ(TimesListed(third, spot), 1u);
    third.RemoveFromSpotsList(&spot);
    EXPECT_EQ(TimesListed(third, spot), 0u);
}

TEST_F(DragDropManagerTest, ClosingHolesKeepsEveryListedSpotFindable)
{
    QX5_DragDropManager& manager = *scene.manager;
    auto& other = scene.env->CreateChild("Other manager").AddComponent<QX5_DragDropManager>();
    auto& a = scene.env->CreateChild("A").AddComponent<QX5_SpotBlockBody>();
    auto& b = scene.env->CreateChild("B").AddComponent<QX5_SpotBlockBody>();
    auto& c = scene.env->CreateChild("C").AddComponent<QX5_SpotBlockBody>();
    // c is listed in the other manager first, so this one keeps it by address.
    c.SetEnabled(false);
    other.AddToSpotsList(&c);
    manager.AddToSpotsList(&c);
    a.SetEnabled(false);
    std::size_t before = manager.SpotsList().size();
    for (I_QX5_Spot* spot : std::initializer_list<I_QX5_Spot*> { &b, &c, &b, &c })
        manager.AddToSpotsList(spot);
    EXPECT_EQ(manager.SpotsList().size(), before);
    manager.AddToSpotsList(&a);
    EXPECT_EQ(manager.SpotsList().back().Get(), &a) << "a spot added again goes to the end";
    manager.RemoveFromSpotsList(&b);
    manager.RemoveFromSpotsList(&c);
    EXPECT_EQ(TimesListed(manager, b), 0u);
    EXPECT_EQ(TimesListed(manager, c), 0u);
    EXPECT_EQ(TimesListed(manager, a), 1u);
    EXPECT_EQ(TimesListed(other, c), 1u);
}

// A copy of a manager or of a spot is an object of its own: the copy of a manager lists each
// spot its original lists once, a copied spot is listed anew.
TEST_F(DragDropManagerTest, CopiesOfManagersAndSpotsListEachSpotOnce)
{
    auto& spot = scene.env->CreateChild("Spot").AddComponent<QX5_SpotBlockBody>();
    GameObject& copyObject = Instantiate(scene.manager->Owner(), scene.manager->Owner().Parent());
    auto& copy = *copyObject.GetComponent<QX5_DragDropManager>();
    ASSERT_EQ(TimesListed(copy, spot), 1u);
    copy.AddToSpotsList(&spot);
    EXPECT_EQ(TimesListed(copy, spot), 1u);
    copy.RemoveFromSpotsList(&spot);
    EXPECT_EQ(TimesListed(copy, spot), 0u);
    EXPECT_EQ(TimesListed(*scene.manager, spot), 1u);
    auto& copiedSpot = *Instantiate(spot.Owner(), spot.Owner().Parent()).GetComponent<QX5_SpotBlockBody>();
    scene.manager->AddToSpotsList(&copiedSpot);
    EXPECT_EQ(TimesListed(*scene.manager, copiedSpot), 1u);
    EXPECT_EQ(TimesListed(*scene.manager, spot), 1u);
}

} // namespace
} // namespace editor_test
