/*
 * Checks how object trees are copied, how templates are looked up by path and how one scene
 * replaces another. Most tests build a template outside the world, link its parts through
 * references, instantiate it and compare the copy with the template. References to parts of the
 * tree must lead to the matching parts of the copy, while references to other objects stay as they
 * were. The scene test relies on references turning false once their object is destroyed.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace qx5;

namespace {

// Holds references inside and outside its own tree, to check how copies remap them.
class Linker : public Component {
public:
    QX5_COMPONENT(Linker)
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Linker> sibling;
    int setting { 0 };
    // Settings such as the int are copied without help, but each reference has to be passed to the
    // map here. One left out would still point into the template after the copy.
    void RemapReferences(const CloneMap& map) override
    {
        map.Remap(inside);
        map.Remap(outside);
        map.Remap(sibling);
    }
};

TEST(Instantiate, CopiesSettingsAndRemapsReferencesInsideTheTreeOnly)
{
    test::Harness harness;
    auto& outsider = harness.GetWorld().Spawn(GameObject::Make("outsider"));
    // The template is made but never spawned, so it is not live; Instantiate puts only the copy
    // into the world.
    auto proto = GameObject::Make("Block");
    auto& body = proto->CreateChild("Body");
    auto& linker = proto->AddComponent<Linker>();
    auto& bodyLinker = body.AddComponent<Linker>();
    linker.inside = &body;
    linker.outside = &outsider;
    linker.sibling = &bodyLinker;
    linker.setting = 42;

    GameObject& copy = Instantiate(*proto);
    EXPECT_EQ(copy.Name(), "Block(Clone)");
    EXPECT_EQ(copy.Find("Body")->Name(), "Body") << "only the root gets the suffix";
    auto* copied = copy.GetComponent<Linker>();
    // The checks below dereference the component, so a missing one has to end the test here.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->setting, 42);
    EXPECT_EQ(copied->inside.Get(), copy.Find("Body"));
    EXPECT_EQ(copied->outside.Get(), &outsider);
    EXPECT_EQ(copied->sibling.Get(), copy.Find("Body")->GetComponent<Linker>());
    EXPECT_TRUE(copy.IsLive());
    EXPECT_FALSE(proto->IsLive()) << "the template is left alone";
}

TEST(Instantiate, RemapsEveryReferenceOfATreeLargerThanABlock)
{
    test::Harness harness;
    auto proto = GameObject::Make("Big");
    // A chain of 150 objects, each linking to its parent and to the chain's first linker.
    std::vector<GameObject*> chain { proto.get() };
    // Each new object is a child of the one added just before it, which makes the tree 150 levels
    // deep with a single child at every level.
    for (int i = 1; i < 150; ++i)
        chain.push_back(&chain.back()->CreateChild("link" + std::to_string(i)));
    // The root has no parent to link to and keeps a null reference, so the copy's root must come
    // out null as well.
    for (std::size_t i = 0; i < chain.size(); ++i)
        chain[i]->AddComponent<Linker>().inside = i > 0 ? chain[i - 1] : nullptr;
    for (GameObject* object : chain)
        object->GetComponent<Linker>()->sibling = chain[0]->GetComponent<Linker>();

    GameObject& copy = Instantiate(*proto);
    GameObject* parent = nullptr;
    // Walks down the copy by first children. The parent starts as null, which matches the root's
    // empty link, and then trails one level behind.
    for (GameObject* object = &copy; object; object = object->ChildCount() ? &object->Child(0) : nullptr) {
        auto* linker = object->GetComponent<Linker>();
        EXPECT_EQ(linker->inside.Get(), parent) << object->Name();
        EXPECT_EQ(linker->sibling.Get(), copy.GetComponent<Linker>()) << object->Name();
        parent = object;
    }
}

// Look-ups start near the component being remapped: targets at both ends of the tree, and
// outside it, must still be found (or left).
TEST(Instantiate, RemapsReferencesToTheFarEndsOfABlockSizedTree)
{
    test::Harness harness;
    auto& outsider = harness.GetWorld().Spawn(GameObject::Make("outsider"));
    auto proto = GameObject::Make("Block");
    std::vector<GameObject*> objects { proto.get() };
    // Object i hangs under object i / 2, so 1 goes under the root, 2 and 3 under 1, and 19 under
    // 9. This gives a branching tree of 20 objects.
    for (int i = 1; i < 20; ++i)
        objects.push_back(&objects[std::size_t(i) / 2]->CreateChild("part" + std::to_string(i)));
    // All linkers must exist before the links are set: object 0 already refers to the linker of
    // object 19.
    for (GameObject* object : objects)
        object->AddComponent<Linker>();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* linker = objects[i]->GetComponent<Linker>();
        // Odd objects point at the first object and even ones at the last, while sibling mirrors
        // the index, so object 5 links to object 14. References thus cross the tree in both
        // directions.
        linker->inside = i % 2 ? objects.front() : objects.back();
        linker->sibling = objects[objects.size() - 1 - i]->GetComponent<Linker>();
        linker->outside = &outsider;
    }

    GameObject& copy = Instantiate(*proto);
    auto copies = copy.GetComponentsInChildren<Linker>();
    auto originals = proto->GetComponentsInChildren<Linker>();
    ASSERT_EQ(copies.size(), originals.size());
    // Both lists come from the same kind of walk over equally shaped trees, so a linker's position
    // among the originals is also the position of its copy. The linker passed in must belong to
    // the template.
    auto copyOf = [&](const Linker* original) { return copies[std::size_t(std::find(originals.begin(), originals.end(), original) - originals.begin())]; };
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // The inside reference names an object and not a linker, so it goes through that object's
        // linker to find the copy and then back to the copy's owner.
        EXPECT_EQ(copies[i]->inside.Get(), &copyOf(originals[i]->inside->GetComponent<Linker>())->Owner()) << i;
        EXPECT_EQ(copies[i]->sibling.Get(), copyOf(originals[i]->sibling.Get())) << i;
        EXPECT_EQ(copies[i]->outside.Get(), &outsider) << i;
    }
}

// Copies share their names with the template; renaming either side must leave the other alone.
TEST(Instantiate, RenamingACopyOrItsTemplateLeavesTheOtherNamed)
{
    test::Harness harness;
    auto proto = GameObject::Make("Block");
    proto->CreateChild("a rather long section name, past any inline buffer");
    GameObject& first = Instantiate(*proto);
    GameObject& second = Instantiate(*proto);
    first.Child(0).SetName("Renamed");
    EXPECT_EQ(proto->Child(0).Name(), "a rather long section name, past any inline buffer");
    EXPECT_EQ(second.Child(0).Name(), "a rather long section name, past any inline buffer");
    // An empty name is a valid name of its own and must not fall back to the earlier one.
    proto->Child(0).SetName("");
    EXPECT_EQ(proto->Child(0).Name(), "");
    EXPECT_EQ(second.Child(0).Name(), "a rather long section name, past any inline buffer");
    EXPECT_EQ(first.Child(0).Name(), "Renamed");
    EXPECT_EQ(second.Find("a rather long section name, past any inline buffer"), &second.Child(0));
    first.SetName("First");
    EXPECT_EQ(second.Name(), "Block(Clone)");
    EXPECT_EQ(Instantiate(*proto).Name(), "Block(Clone)");
    // The suffix is added to whatever name the source has now, so copying a copy adds it a second
    // time.
    EXPECT_EQ(Instantiate(second).Name(), "Block(Clone)(Clone)");
    // Destroys the template while its copies live on, which would expose a copy that still relied
    // on the template's storage for its name.
    proto.reset();
    EXPECT_EQ(second.Child(0).Name(), "a rather long section name, past any inline buffer") << "the copy outlives its template";
    EXPECT_EQ(second.Name(), "Block(Clone)");
}

TEST(Instantiate, CopiesALiveObjectAtAPlacement)
{
    test::Harness harness;
    auto& original = harness.GetWorld().Spawn(GameObject::Make("ship"));
    original.CreateChild("gun").SetLocalPosition({ 0, 0, 1 });
    GameObject& copy = Instantiate(original, Vector3 { 5, 0, 0 }, Quaternion::Euler(0, 90, 0));
    // The quarter turn about y carries the gun's offset (0, 0, 1) to (1, 0, 0), and adding the
    // placement (5, 0, 0) gives (6, 0, 0).
    EXPECT_TRUE(Approximately(copy.Find("gun")->Position(), Vector3 { 6, 0, 0 }));
}

TEST(Resources, TemplatesAreBuiltOnceAndLookedUpByPath)
{
    int builds = 0;
    Resources::Register("Tests/Thing", [&] {
        builds++;
        return GameObject::Make("Thing");
    });
    ASSERT_NE(Resources::Load("Tests/Thing"), nullptr);
    EXPECT_EQ(Resources::Load("Tests/Thing"), Resources::Load("Tests/Thing"));
    // Three loads of the same path ran the builder once; the later ones returned the object it had
    // made.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Resources::Load("Tests/Missing"), nullptr);
}

TEST(Scenes, LoadAtEndOfFrameKeepsSurvivorsAndDestroysTheRest)
{
    test::Harness harness;
    SceneRegistry::Register("Tests/Next", [](World& world) { world.Spawn(GameObject::Make("fresh")); });
    World& world = harness.GetWorld();
    Ref<GameObject> keeper(&world.Spawn(GameObject::Make("keeper")));
    keeper->SetSurvivesSceneLoad(true);
    Ref<GameObject> doomed(&world.Spawn(GameObject::Make("doomed")));
    // This only requests the change. The swap happens during the next step, so objects of the old
    // scene can still be used until then.
    world.LoadScene("Tests/Next");
    EXPECT_TRUE(doomed) << "nothing happens before the end of the frame";
    harness.Step();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(doomed);
    EXPECT_NE(world.Find("fresh"), nullptr);
    EXPECT_EQ(world.SceneName(), "Tests/Next");
}

} // namespace
