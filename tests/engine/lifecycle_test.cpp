/*
 * Puts small trees of components into a world, drives them frame by frame and compares the steps
 * the engine called with the exact sequence expected. Recording components append to one shared
 * list, gCalls, which the fixture empties before each test and which tests empty again to drop the
 * steps of their setup. The usual path is GameObject::Make, then Spawn, which hands the tree to
 * the world, then harness.Step, then a look at gCalls. The same components also serve to check
 * handles, lookups by type, cached placements and reparenting.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qx5;

namespace {

// Shared by the component classes below, so that the order of steps across different classes shows
// in one list.
std::vector<std::string> gCalls;

// Records every engine step it receives as "<tag>.<step>".
class Recorder : public Component {
public:
    QX5_COMPONENT(Recorder)
    explicit Recorder(std::string tag = "") : tag(std::move(tag)) { }
    std::string tag;
    // Runs after the step has been recorded, so whatever the hook sets off appears in gCalls
    // behind this component's own ".frame" entry.
    std::function<void(Recorder&)> onFrame;
    std::function<void(Recorder&)> onDisabled;

protected:
    void OnCreated() override { gCalls.push_back(tag + ".created"); }
    void OnEnabled() override { gCalls.push_back(tag + ".enabled"); }
    void OnFirstFrame() override { gCalls.push_back(tag + ".first"); }
    void OnFrame() override
    {
        gCalls.push_back(tag + ".frame");
        if (onFrame)
            onFrame(*this);
    }
    void OnLateFrame() override { gCalls.push_back(tag + ".late"); }
    void OnDisabled() override
    {
        gCalls.push_back(tag + ".disabled");
        if (onDisabled)
            onDisabled(*this);
    }
    void OnDestroyed() override { gCalls.push_back(tag + ".destroyed"); }
};

// Builds a root with component "a" and a child with component "b". The caller owns the tree, and
// nothing is recorded until it is spawned.
std::unique_ptr<GameObject> MakeTree()
{
    auto root = GameObject::Make("root");
    root->AddComponent<Recorder>("a");
    auto& child = root->CreateChild("child");
    child.AddComponent<Recorder>("b");
    return root;
}

// Each test gets its own fixture object and with it a fresh harness and world; only gCalls
// outlives a test, hence the clearing in SetUp.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    test::Harness harness;
};

// Both created steps come before either enabled step, so a component's OnEnabled may count on the
// rest of its spawned, active tree having been created.
TEST_F(LifecycleTest, CreationRunsCreatedForTheWholeTreeThenEnabled)
{
    auto tree = MakeTree();
    EXPECT_TRUE(gCalls.empty()) << "a detached tree gets no steps";
    harness.GetWorld().Spawn(std::move(tree));
    EXPECT_EQ(gCalls, (std::vector<std::string> { "a.created", "b.created", "a.enabled", "b.enabled" }));
}

// Each phase passes over both components before the next phase starts, and the first-frame step
// does not come back in the second frame.
TEST_F(LifecycleTest, FrameOrderAcrossTwoFrames)
{
    harness.GetWorld().Spawn(MakeTree());
    gCalls.clear();
    harness.Step(2);
    EXPECT_EQ(gCalls, (std::vector<std::string> {
                          "a.first", "b.first", "a.frame", "b.frame", "a.late", "b.late", //
                          "a.frame", "b.frame", "a.late", "b.late" }));
}

// A component added in the middle of the frame pass is created and enabled at once, inside
// AddComponent. It still gets its first-frame and late steps in that frame, but its frame step
// waits for the next.
TEST_F(LifecycleTest, ObjectCreatedDuringFrameRunsFirstFrameThatFrameAndFrameStepNextFrame)
{
    auto& root = harness.GetWorld().Spawn(GameObject::Make("spawner"));
    auto& spawner = root.AddComponent<Recorder>("s");
    spawner.onFrame = [](Recorder& self) {
        // The child count makes the hook act once; without it each frame would add another child
        // and the second expected list would not hold.
        if (self.Owner().ChildCount() == 0)
            self.Owner().CreateChild("late").AddComponent<Recorder>("n");
    };
    gCalls.clear();
    harness.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string> {
                          "s.first", "s.frame", "n.created", "n.enabled", "n.first", "s.late", "n.late" }));
    gCalls.clear();
    harness.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string> { "s.frame", "n.frame", "s.late", "n.late" }));
}

// The first-frame step is owed until it has run: two frames spent inactive neither use it up nor
// cancel it. Turning the root on again repeats enabled but not created.
TEST_F(LifecycleTest, ObjectTurnedOffBeforeItsFirstFrameGetsItOnceWhenTurnedOnAgain)
{
    auto& root = harness.GetWorld().Spawn(MakeTree());
    root.SetActive(false);
    harness.Step(2);
    gCalls.clear();
    root.SetActive(true);
    harness.Step(2);
    EXPECT_EQ(gCalls, (std::vector<std::string> {
                          "a.enabled", "b.enabled", "a.first", "b.first", "a.frame", "b.frame", "a.late", "b.late", //
                          "a.frame", "b.frame", "a.late", "b.late" }));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated)
{
    auto tree = MakeTree();
    // Turned off before the spawn, so "b" is registered with the tree but gets neither created nor
    // enabled until its object is first activated.
    tree->Find("child")->SetActive(false);
    auto& root = harness.GetWorld().Spawn(std::move(tree));
    EXPECT_EQ(gCalls, (std::vector<std::string> { "a.created", "a.enabled" }));
    gCalls.clear();
    root.Find("child")->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string> { "b.created", "b.enabled" }));
    gCalls.clear();
    // Turning off the parent disables "b" as well, yet leaves the child's own flag set. ActiveSelf
    // reads that flag alone; ActiveInHierarchy also needs the ancestors to be active.
    root.SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string> { "a.disabled", "b.disabled" }));
    EXPECT_FALSE(root.Find("child")->ActiveInHierarchy());
    EXPECT_TRUE(root.Find("child")->ActiveSelf());
}

TEST_F(LifecycleTest, DisableStepMayChangeActivityOfOtherObjects)
{
    // An operation leaving an input shows the hidden input again and hides itself.
    auto& root = harness.GetWorld().Spawn(GameObject::Make("root"));
    auto& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("h"); // not created while inactive
    auto& op = root.CreateChild("op");
    auto& recorder = op.AddComponent<Recorder>("o");
    // The hook turns off the very object whose component is being disabled. The component already
    // counts as disabled by then, so the expected list holds "o.disabled" once, and the hidden
    // object's steps run nested inside the hook.
    recorder.onDisabled = [&](Recorder& self) {
        hidden.SetActive(true);
        self.Owner().SetActive(false);
    };
    gCalls.clear();
    recorder.SetEnabled(false);
    EXPECT_EQ(gCalls, (std::vector<std::string> { "o.disabled", "h.created", "h.enabled" }));
    EXPECT_FALSE(op.ActiveSelf());
    EXPECT_TRUE(hidden.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredUntilTheLatePhase)
{
    auto& root = harness.GetWorld().Spawn(GameObject::Make("root"));
    auto& child = root.CreateChild("child");
    child.AddComponent<Recorder>("c");
    Ref<GameObject> handle(&child);
    auto& killer = root.AddComponent<Recorder>("k");
    bool seenAfterDestroy = false;
    // The handle guards the call: it is set in the frame that destroys the child and reads none
    // afterwards, so Destroy is not asked for a second time.
    killer.onFrame = [&](Recorder&) {
        if (handle) {
            Destroy(*handle);
            seenAfterDestroy = root.ChildCount() == 1 && handle.Get() != nullptr;
        }
    };
    harness.Step();
    EXPECT_TRUE(seenAfterDestroy) << "the destroyed object stays a child until the late phase";
    EXPECT_FALSE(handle) << "and is gone after the frame";
    EXPECT_EQ(root.ChildCount(), 0);
    auto late = std::find(gCalls.begin(), gCalls.end(), "c.late");
    auto disabled = std::find(gCalls.begin(), gCalls.end(), "c.disabled");
    // The position is dereferenced below, so the test has to stop here if the step was not
    // recorded.
    ASSERT_NE(disabled, gCalls.end());
    // If "c.late" were missing, find would give end(), which is not less than a found position, so
    // this fails on an absent late step as well as on a wrong order.
    EXPECT_LT(late, disabled) << "the object still gets its late step in the frame it is destroyed";
    EXPECT_EQ(*(disabled + 1), "c.destroyed");
}

// DestroyImmediate runs the disabled and destroyed steps before it returns, with no frame needed.
// Given a component it takes only that one: the object and its child with "b" stay.
TEST_F(LifecycleTest, DestroyImmediateOfObjectAndOfOneComponent)
{
    auto& root = harness.GetWorld().Spawn(MakeTree());
    Recorder* onRoot = root.GetComponent<Recorder>();
    Ref<Recorder> componentHandle(onRoot);
    gCalls.clear();
    DestroyImmediate(*onRoot);
    EXPECT_EQ(gCalls, (std::vector<std::string> { "a.disabled", "a.destroyed" }));
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    Ref<GameObject> child(root.Find("child"));
    DestroyImmediate(*child);
    EXPECT_FALSE(child);
    EXPECT_EQ(root.ChildCount(), 0);
    harness.Step(); // nothing left to call
}

TEST_F(LifecycleTest, HandlesToRolesReadNoneAfterDestruction)
{
    // Deliberately not a Component: code may look up and hold a component by an interface that
    // knows nothing of the engine.
    struct Role {
        virtual ~Role() = default;
        virtual int Value() = 0;
    };
    struct WithRole : Component, Role {
        QX5_COMPONENT(WithRole)
        int Value() override { return 7; }
    };
    auto& object = harness.GetWorld().Spawn(GameObject::Make("o"));
    // GetComponent is asked for the interface, and the handle must still notice the end of the
    // component behind it.
    Ref<Role> role(object.AddComponent<WithRole>().GetComponent<Role>());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->Value(), 7);
    Destroy(object);
    EXPECT_TRUE(role) << "still valid until the late phase";
    harness.Step();
    EXPECT_FALSE(role);
    // Reaching through it is a missing-reference failure, not undefined behaviour.
    EXPECT_THROW(role->Value(), MissingReference);
}

TEST_F(LifecycleTest, HandlesToADeletedObjectStayNoneWhenItsIdentityIsReused)
{
    EXPECT_FALSE(IsAlive(0, 0)) << "a default identity is never alive";
    EXPECT_FALSE(Ref<GameObject>());
    auto& first = harness.GetWorld().Spawn(GameObject::Make("first"));
    Ref<GameObject> toFirst(&first);
    // Copied while the object exists, because the reference dangles once DestroyImmediate has run.
    std::uint32_t index = first.HandleIndex(), generation = first.HandleGeneration();
    DestroyImmediate(first);
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(IsAlive(index, generation));
    // The freed identity goes to the next object made; the old handle still reads none.
    auto& second = harness.GetWorld().Spawn(GameObject::Make("second"));
    // The index is the same while the old pair stays dead and the new pair is alive, so it is the
    // generation that tells the two objects apart.
    EXPECT_EQ(second.HandleIndex(), index);
    EXPECT_FALSE(toFirst);
    EXPECT_FALSE(IsAlive(index, generation));
    EXPECT_TRUE(IsAlive(second.HandleIndex(), second.HandleGeneration()));
    EXPECT_EQ(Ref<GameObject>(&second).Get(), &second);
}

// Only a late step; and no step at all.
class LateOnly : public Component {
public:
    QX5_COMPONENT(LateOnly)

protected:
    void OnLateFrame() override { gCalls.push_back("late-only.late"); }
};
class Quiet : public Component {
public:
    QX5_COMPONENT(Quiet)
};

// Components without a given step leave no gap or change in the order of the others. "b" has its
// first-frame step, then goes during the frame step of "a", so it has neither a frame nor a late
// step.
TEST_F(LifecycleTest, StepsKeepCreationOrderAcrossClassesWithAndWithoutThem)
{
    auto& root = harness.GetWorld().Spawn(GameObject::Make("root"));
    root.AddComponent<Quiet>();
    auto& first = root.AddComponent<Recorder>("a");
    root.AddComponent<LateOnly>();
    root.AddComponent<Quiet>();
    root.CreateChild("child").AddComponent<Recorder>("b");
    // A step destroys a component listed after it: that one gets no more steps.
    first.onFrame = [](Recorder& self) {
        // Only the first frame finds a child to destroy; in the next two the hook does nothing.
        if (self.Owner().ChildCount() > 0)
            DestroyImmediate(self.Owner().Child(0));
    };
    gCalls.clear();
    harness.Step(3);
    EXPECT_EQ(gCalls, (std::vector<std::string> {
                          "a.first", "b.first", "a.frame", "b.disabled", "b.destroyed", "a.late", "late-only.late", //
                          "a.frame", "a.late", "late-only.late", "a.frame", "a.late", "late-only.late" }));
}

// A frame step and no first-frame step.
class FrameOnly : public Component {
public:
    QX5_COMPONENT(FrameOnly)
    explicit FrameOnly(std::string tag = "") : tag(std::move(tag)) { }
    std::string tag;

protected:
    void OnFrame() override { gCalls.push_back(tag + ".frame"); }
};

TEST_F(LifecycleTest, ComponentTurnedOnDuringAFramePassWaitsForTheNextFrameWithoutAFirstFrameStepToo)
{
    // Once a member has been through its (absent) first-frame step, the world knows the class.
    harness.GetWorld().Spawn(GameObject::Make("known")).AddComponent<FrameOnly>("k");
    // This frame takes "k" through the first-frame phase, the condition the rest of the test
    // depends on.
    harness.Step();
    auto& root = harness.GetWorld().Spawn(GameObject::Make("root"));
    auto& switcher = root.AddComponent<Recorder>("a");
    GameObject& child = root.CreateChild("child");
    child.SetActive(false);
    child.AddComponent<FrameOnly>("f");
    // "f" is listed after "a", so a pass that simply read on would reach it in the same frame. The
    // expected list has "f.frame" in the second frame only.
    switcher.onFrame = [&child](Recorder&) { child.SetActive(true); };
    gCalls.clear();
    harness.Step(2);
    EXPECT_EQ(gCalls, (std::vector<std::string> {
                          "a.first", "k.frame", "a.frame", "a.late", //
                          "k.frame", "a.frame", "f.frame", "a.late" }));
}

// Overrides steps of a copyable class that has none, without declaring QX5_COMPONENT itself.
class QuietSubclass : public Quiet {
protected:
    void OnCreated() override { gCalls.push_back("sub.created"); }
    void OnEnabled() override { gCalls.push_back("sub.enabled"); }
    void OnFirstFrame() override { gCalls.push_back("sub.first"); }
    void OnFrame() override { gCalls.push_back("sub.frame"); }
    void OnDisabled() override { gCalls.push_back("sub.disabled"); }
    void OnDestroyed() override { gCalls.push_back("sub.destroyed"); }
};

TEST_F(LifecycleTest, StepsOfASubclassThatInheritsItsDeclarationStillRun)
{
    // The world skips the steps a class does not declare; the subclass must not be taken for
    // the class whose declaration it inherits.
    auto root = GameObject::Make("root");
    // The plain Quiet comes first, so the world meets the class without steps before the subclass
    // that shares its declaration.
    root->AddComponent<Quiet>();
    root->AddComponent<QuietSubclass>();
    auto& object = harness.GetWorld().Spawn(std::move(root));
    harness.Step();
    // Turning the object off already gives "sub.disabled", so destroying it afterwards adds only
    // "sub.destroyed".
    object.SetActive(false);
    DestroyImmediate(object);
    EXPECT_EQ(gCalls, (std::vector<std::string> { "sub.created", "sub.enabled", "sub.first", "sub.frame", "sub.disabled", "sub.destroyed" }));
}

TEST_F(LifecycleTest, FailureInAStepIsLoggedAndTheFrameGoesOn)
{
    auto& root = harness.GetWorld().Spawn(GameObject::Make("root"));
    auto& broken = root.AddComponent<Recorder>("x");
    // "x" was added before "y", so "y.frame" can be recorded only if the pass goes on after this
    // exception.
    broken.onFrame = [](Recorder&) { throw MissingReference("the template has no 'Body' child"); };
    root.AddComponent<Recorder>("y");
    // Emptied so that the last entry read below comes from this frame and not from earlier work.
    Log::ClearHistory();
    harness.Step();
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "y.frame"), gCalls.end());
    ASSERT_FALSE(Log::History().empty());
    EXPECT_EQ(Log::History().back().level, LogLevel::Exception);
    EXPECT_EQ(Log::History().back().message, "the template has no 'Body' child");
    EXPECT_FALSE(Log::History().back().stackText.empty());
}

// The tree is root with "a", child with "b", grandchild with no component, and an inactive object
// with "h" at the bottom. Lookups start at the object itself, and those going down skip inactive
// objects unless asked to include them.
TEST_F(LifecycleTest, LookupsByKind)
{
    auto& root = harness.GetWorld().Spawn(MakeTree());
    auto& child = *root.Find("child");
    auto& grandchild = child.CreateChild("grandchild");
    auto& hidden = grandchild.CreateChild("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>("h"); // not created while inactive
    // The grandchild has no Recorder, so the search climbs one level and stops at the nearest one,
    // "b", without going on to "a".
    EXPECT_EQ(grandchild.GetComponentInParent<Recorder>()->tag, "b");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>()->tag, "a");
    EXPECT_EQ(grandchild.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(grandchild.GetComponentInChildren<Recorder>(IncludeInactive::Yes)->tag, "h");
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(IncludeInactive::Yes).size(), 3u);
    auto all = harness.GetWorld().FindObjectsOfType<Recorder>(IncludeInactive::Yes);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->tag, "a");
    EXPECT_EQ(all[2]->tag, "h") << "creation order";
}

// World placements are cached per object and dropped for a moved object's whole subtree only.
TEST_F(LifecycleTest, CachedPlacementsFollowEveryKindOfMoveAndOnlyTheMovedSubtreeIsStamped)
{
    auto& a = harness.GetWorld().Spawn(GameObject::Make("a"));
    auto& b = a.CreateChild("b");
    auto& c = b.CreateChild("c");
    auto& other = harness.GetWorld().Spawn(GameObject::Make("other"));
    c.SetLocalPosition({ 1, 0, 0 });
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 1, 0, 0 }));
    // The stamp is only compared for equality: it must stay the same when an unrelated object
    // moves and differ after an ancestor has moved.
    std::uint64_t cStamp = c.MovedStamp();

    other.SetLocalPosition({ 5, 5, 5 });
    EXPECT_EQ(c.MovedStamp(), cStamp) << "an unrelated move leaves the subtree alone";

    // The middle object is read again before the leaf: the leaf must still see the move above.
    a.SetLocalPosition({ 10, 0, 0 });
    EXPECT_TRUE(Approximately(b.Position(), Vector3 { 10, 0, 0 }));
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 11, 0, 0 }));
    EXPECT_NE(c.MovedStamp(), cStamp);

    b.SetLocalScale({ 2, 2, 2 });
    // The scale of b stretches the local offset of c: 10 + 2 * 1 = 12.
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 12, 0, 0 }));
    b.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    // A quarter turn about the up axis takes the scaled offset (2, 0, 0) to (0, 0, -2), which is
    // added to b at (10, 0, 0).
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 10, 0, -2 }));

    // With KeepWorld::No the local values of b stay and its world placement changes: other at (5,
    // 5, 5) plus the turned offset (0, 0, -2) puts c at (5, 5, 3). With no parent the offset alone
    // remains.
    b.SetParent(&other, KeepWorld::No);
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 5, 5, 3 }));
    b.SetParent(nullptr, KeepWorld::No);
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 0, 0, -2 }));
}

TEST_F(LifecycleTest, LookupsByKindKeepCreationOrderAcrossDestructionAndCompaction)
{
    auto& object = harness.GetWorld().Spawn(GameObject::Make("o"));
    object.AddComponent<Recorder>("a");
    auto& b = object.AddComponent<Recorder>("b");
    object.AddComponent<Recorder>("c");
    Destroy(b);
    harness.Step(2); // destroyed, then the world's lists are compacted
    // Added after the compaction, "d" has to come last; the place freed by "b" must not be filled
    // out of order.
    object.AddComponent<Recorder>("d");
    std::vector<std::string> tags;
    for (Recorder* found : harness.GetWorld().FindObjectsOfType<Recorder>())
        tags.push_back(found->tag);
    EXPECT_EQ(tags, (std::vector<std::string> { "a", "c", "d" }));
    EXPECT_EQ(harness.GetWorld().FindObjectOfType<Recorder>()->tag, "a");
}

// A tool may make and drop objects for long without stepping the world.
TEST_F(LifecycleTest, AWorldNeverSteppedDropsDepartedComponentsAndKeepsLookupsInOrder)
{
    World& world = harness.GetWorld();
    world.Spawn(GameObject::Make("first")).AddComponent<Quiet>();
    // No Step runs in this loop, so departed components have to be dropped without the help of a
    // frame, while "first" keeps its place ahead of "last".
    for (int i = 0; i < 20000; ++i) {
        GameObject& passing = world.Spawn(GameObject::Make("passing"));
        passing.AddComponent<Quiet>();
        DestroyImmediate(passing);
    }
    world.Spawn(GameObject::Make("last")).AddComponent<Quiet>();
    std::vector<std::string> names;
    for (Quiet* found : world.FindObjectsOfType<Quiet>())
        names.push_back(found->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string> { "first", "last" }));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionAndSiblingIndexMoves)
{
    auto& a = harness.GetWorld().Spawn(GameObject::Make("a"));
    auto& b = harness.GetWorld().Spawn(GameObject::Make("b"));
    a.SetLocalPosition({ 10, 0, 0 });
    b.SetLocalPosition({ 0, 5, 0 });
    auto& c = a.CreateChild("c");
    c.SetLocalPosition({ 1, 1, 1 });
    // By default the world position is kept and the local one worked out: (11, 1, 1) less b at (0,
    // 5, 0) gives (11, -4, 1).
    c.SetParent(&b);
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 11, 1, 1 }));
    EXPECT_TRUE(Approximately(c.LocalPosition(), Vector3 { 11, -4, 1 }));
    c.SetParent(&a, KeepWorld::No);
    // Here the local (11, -4, 1) is kept instead and added to a at (10, 0, 0).
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 21, -4, 1 }));
    a.CreateChild("d");
    a.CreateChild("e");
    // The children are c, d, e; moving e to the front shifts the others back by one instead of
    // swapping e with c.
    a.Find("e")->SetSiblingIndex(0);
    EXPECT_EQ(a.Child(0).Name(), "e");
    EXPECT_EQ(a.Child(1).Name(), "c");
}

// Runs a hook when created (a step that changes the scene while the engine is creating a tree).
class CreatedHook : public Component {
public:
    QX5_COMPONENT(CreatedHook)
    std::function<void()> onCreated;

protected:
    void OnCreated() override
    {
        // Calling an empty std::function throws, so a component without a hook must skip the call.
        if (onCreated)
            onCreated();
    }
};

// The engine still walks the outer tree's components while the step makes and drops others.
TEST_F(LifecycleTest, AStepMayCreateAndDestroyTreesWhileItsOwnTreeIsBeingCreated)
{
    World& world = harness.GetWorld();
    auto tree = MakeTree();
    // The hook is set before the spawn because it fires inside it. Its component sits on the root
    // behind "a", so it runs between "a.created" and "b.created".
    tree->AddComponent<CreatedHook>().onCreated = [&world] {
        auto inner = GameObject::Make("inner");
        inner->AddComponent<Recorder>("x");
        world.Spawn(std::move(inner));
        auto doomed = GameObject::Make("doomed");
        doomed->AddComponent<Recorder>("y");
        DestroyImmediate(world.Spawn(std::move(doomed)));
    };
    world.Spawn(std::move(tree));
    // "x" and "y" go through their steps inside the hook, "y" to its end; only then does the outer
    // tree go on with "b.created".
    EXPECT_EQ(gCalls, (std::vector<std::string> { "a.created", "x.created", "x.enabled", "y.created", "y.enabled",
                          "y.disabled", "y.destroyed", "b.created", "a.enabled", "b.enabled" }));
    std::vector<std::string> tags;
    for (Recorder* found : world.FindObjectsOfType<Recorder>())
        tags.push_back(found->tag);
    EXPECT_EQ(tags, (std::vector<std::string> { "a", "b", "x" })) << "a tree is registered before its steps run";
}

// The new local transform is worked out against the new parent, and the subtree below follows.
TEST_F(LifecycleTest, ReparentingUnderATurnedScaledParentKeepsTheSubtreeInPlace)
{
    auto& turned = harness.GetWorld().Spawn(GameObject::Make("turned"));
    turned.SetLocalPosition({ 10, 0, 0 });
    turned.SetLocalRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    turned.SetLocalScale({ 2, 2, 2 });
    auto& b = harness.GetWorld().Spawn(GameObject::Make("b"));
    b.SetLocalPosition({ 0, 5, 0 });
    auto& c = b.CreateChild("c");
    c.SetLocalPosition({ 1, 0, 0 });
    auto& d = c.CreateChild("d");
    d.SetLocalPosition({ 0, 1, 0 });
    EXPECT_TRUE(Approximately(d.Position(), Vector3 { 1, 6, 0 }));

    // c stays at (1, 5, 0). Less the parent's position that is (-9, 5, 0), turned back (0, 5, -9),
    // and halved for the scale of 2 it is the local (0, 2.5, -4.5).
    c.SetParent(&turned);
    EXPECT_TRUE(Approximately(c.Position(), Vector3 { 1, 5, 0 }));
    EXPECT_TRUE(Approximately(c.LocalPosition(), Vector3 { 0, 2.5f, -4.5f }));
    EXPECT_TRUE(Approximately(c.LocalScale(), Vector3 { 0.5f, 0.5f, 0.5f }));
    // The world rotation stays as it was, so the local rotation must cancel the parent's quarter
    // turn.
    EXPECT_TRUE(Approximately(c.Rotation() * Vector3::Forward(), Vector3::Forward()));
    turned.SetLocalPosition({ 20, 0, 0 });
    // Moving the new parent by 10 along x carries d, two levels down, from (1, 6, 0) to (11, 6,
    // 0).
    EXPECT_TRUE(Approximately(d.Position(), Vector3 { 11, 6, 0 }));
}

} // namespace
