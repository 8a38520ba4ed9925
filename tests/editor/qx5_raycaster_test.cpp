// The closest-spot search: the snapping radius, ties, and repeated searches with the scene
// changed in between (no frame runs between two searches of one case).
#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace editor_test {
namespace {

// Bare body spots in a group at the environment's lower-left corner, and a dragged probe.
class SpotScene {
public:
    SpotScene()
    {
        group = &AddRect(scene.env->CreateChild("Group"), { 700, 600 });
        EditorScene::Anchor(*group, { 0, 0 }, { 0, 0 }, { 0, 0 });
        GameObject& probe = AddRect(scene.env->CreateChild("Probe"), { 10, 10 });
        drag = &probe.AddComponent<RecordingDrag>();
    }

    // A body spot whose drop position is at position, screen pixels.
    QX5_SpotBlockBody& SpotAt(Vector2 position)
    {
        GameObject& object = AddRect(group->CreateChild("Spot"), { 10, 10 });
        EditorScene::Anchor(object, { 0, 0 }, { 0.5f, 0.5f }, position);
        return object.AddComponent<QX5_SpotBlockBody>();
    }
    static void MoveTo(GameObject& object, Vector2 position) { RectTransform::Of(object)->SetAnchoredPosition(position); }
    void ProbeAt(Vector2 position) { EditorScene::Anchor(drag->Owner(), { 0, 0 }, { 0.5f, 0.5f }, position); }
    I_QX5_Spot* Closest() { return scene.manager->Raycaster()->FindClosestSpotForBlock(*drag, 40); }

    EditorScene scene;
    GameObject* group { nullptr };
    RecordingDrag* drag { nullptr };
};

TEST(RaycasterTest, OnlySpotsWithinFortyPixelsQualify)
{
    struct Case {
        const char* name;
        Vector2 probe;
        bool found;
    };
    const Case cases[] {
        { "on the spot", { 100, 100 }, true },
        { "exactly forty pixels away", { 140, 100 }, true },
        { "forty along a diagonal", { 124, 132 }, true },
        { "just beyond forty", { 140.01f, 100 }, false },
        { "far away", { 500, 500 }, false },
    };
    SpotScene s;
    I_QX5_Spot& spot = s.SpotAt({ 100, 100 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.ProbeAt(c.probe);
        EXPECT_EQ(s.Closest(), c.found ? &spot : nullptr);
    }
}

// A search fills what the next one may reuse; each change must show in the next search.
TEST(RaycasterTest, ASearchSeesEveryChangeSinceThePreviousOne)
{
    struct Spots {
        QX5_SpotBlockBody *a, *b;
    };
    struct Case {
        const char* name;
        std::function<void(SpotScene&, Spots&)> change;
        // 'a' or 'b', 'c' for the spot the change added, 0 for none.
        char expected;
    };
    const Case cases[] {
        { "nothing changed", [](auto&, auto&) { }, 'a' },
        { "the winner moved away", [](auto&, Spots& s) { SpotScene::MoveTo(s.a->Owner(), { 300, 300 }); }, 'b' },
        { "a farther spot moved closer", [](auto&, Spots& s) { SpotScene::MoveTo(s.b->Owner(), { 111, 100 }); }, 'b' },
        { "the dragged object moved", [](SpotScene& t, auto&) { t.ProbeAt({ 128, 100 }); }, 'b' },
        { "the spots' parent moved", [](SpotScene& t, auto&) { SpotScene::MoveTo(*t.group, { 200, 0 }); }, 0 },
        { "the winner was deactivated", [](auto&, Spots& s) { s.a->Owner().SetActive(false); }, 'b' },
        { "the winner's component was disabled", [](auto&, Spots& s) { s.a->SetEnabled(false); }, 'b' },
        { "the winner was unregistered", [](SpotScene& t, Spots& s) { t.scene.manager->RemoveFromSpotsList(s.a); }, 'b' },
        { "the winner was destroyed", [](SpotScene& t, Spots& s) { Destroy(s.a->Owner()); t.scene.harness.Step(); }, 'b' },
        { "a closer spot appeared", [](SpotScene& t, auto&) { t.SpotAt({ 109, 100 }); }, 'c' },
        { "equal distances go to the first registered", [](SpotScene& t, auto&) { t.ProbeAt({ 115, 100 }); }, 'a' },
        { "registering again puts a spot last",
            [](SpotScene& t, Spots& s) {
                t.scene.manager->RemoveFromSpotsList(s.a);
                t.scene.manager->AddToSpotsList(s.a);
                t.ProbeAt({ 115, 100 });
            },
            'b' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpotScene t;
        Spots spots { &t.SpotAt({ 100, 100 }), &t.SpotAt({ 130, 100 }) };
        t.ProbeAt({ 110, 100 });
        ASSERT_EQ(t.Closest(), spots.a);
        int before = t.group->ChildCount();
        c.change(t, spots);
        I_QX5_Spot* added = t.group->ChildCount() > before ? t.group->Children().back()->GetComponent<I_QX5_Spot>() : nullptr;
        I_QX5_Spot* expected = c.expected == 'a' ? spots.a : c.expected == 'b' ? spots.b : c.expected == 'c' ? added : nullptr;
        EXPECT_EQ(t.Closest(), expected);
    }
}

} // namespace
} // namespace editor_test
