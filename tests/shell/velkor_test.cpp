// The root: channel names, the engine look-up and activation flags, the replacement of the root
// when the initialiser's scene loads again, and the analytics hand-over.
#include "shell/init_engine.h"
#include "shell/velkor.h"
#include "shell_fixture.h"

#include "engine/scenes.h"

using namespace qx5;
using shell_test::ShellTest;
using shell_test::TaggedEngine;

namespace {

// A root template: Velkor on top, tagged stand-ins below it.
std::unique_ptr<GameObject> MakeRoot(bool withEngines, bool enablePromote, bool enableAd)
{
    // The tree is built detached and the flags are set before the caller spawns it, so Velkor
    // already finds its final values and its children when it starts. Each child carries its tag
    // as its object name too, which lets tests find it by path.
    auto root = GameObject::Make("Velkor");
    auto& velkor = root->AddComponent<Velkor>();
    velkor.enablePromote = enablePromote;
    velkor.enableAd = enableAd;
    if (withEngines)
        for (const char* tag : { "PromoteEngine", "AdEngine" })
            root->CreateChild(tag).AddComponent<TaggedEngine>().tag = tag;
    return root;
}

TEST(VelkorChannelTest, NamesOfEveryChannel)
{
    struct Case {
        std::int32_t value;
        const char* name;
    };
    // Values 0 to 7 have names of their own. The last three rows, 8, -1 and 1000, all give
    // "Android", so a number outside the known range still yields a usable name.
    const Case cases[] = { { 0, "huawei" }, { 1, "vivo" }, { 2, "xiaomi" }, { 3, "tencent" }, { 4, "oppo" }, { 5, "360" }, { 6, "baidu" },
        { 7, "ali" }, { 8, "Android" }, { -1, "Android" }, { 1000, "Android" } };
    Velkor velkor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        velkor.mChannel = TargetChannel(c.value);
        EXPECT_EQ(velkor.getChannelName(), c.name);
    }
}

class VelkorTest : public ShellTest { };

TEST_F(VelkorTest, FlagsSetTheEnginesActiveStateAndGetEngineFindsTheAdEngine)
{
    struct Case {
        const char* name;
        bool enablePromote, enableAd;
    };
    for (const Case& c : { Case { "defaults", false, true }, Case { "ads off", false, false }, Case { "promote on", true, true } }) {
        SCOPED_TRACE(c.name);
        // No step follows: the flags must have been applied to the children by the time Spawn
        // returns.
        GameObject& root = harness.GetWorld().Spawn(MakeRoot(true, c.enablePromote, c.enableAd));
        auto* velkor = root.GetComponent<Velkor>();
        EXPECT_EQ(root.Find("PromoteEngine")->ActiveSelf(), c.enablePromote);
        EXPECT_EQ(root.Find("AdEngine")->ActiveSelf(), c.enableAd);
        // getEngine returns the Engine base, whose address may differ from that of the component,
        // so the cast makes the two pointers comparable.
        EXPECT_EQ(velkor->getEngine(Velkor::TYPE_ADENGINE), dynamic_cast<Engine*>(root.Find("AdEngine")->GetComponent<TaggedEngine>()));
        EXPECT_EQ(velkor->getEngine(0), nullptr);
        EXPECT_EQ(velkor->getEngine(2), nullptr);
        // Removes the root at once, so the next case does not start beside an older one.
        DestroyImmediate(root);
    }
}

TEST_F(VelkorTest, MissingEnginesAreLoggedAndTheRootStillStarts)
{
    int gameCenters = 0;
    // The hook stands in for the game center and has to return the component it added. The count
    // shows that the root goes on past the missing engines and calls it exactly once.
    ShellHooks::addGameCenter = [&](GameObject& root) -> Component* {
        ++gameCenters;
        return &root.AddComponent<TaggedEngine>();
    };
    GameObject& root = harness.GetWorld().Spawn(MakeRoot(false, false, true));
    harness.Step();
    // Promotion is disabled in this root, yet its missing engine is still logged.
    EXPECT_TRUE(Logged("preInit promote engine is null!"));
    EXPECT_TRUE(Logged("preInit ad engine is null!"));
    EXPECT_EQ(Velkor::sInstance.Get(), root.GetComponent<Velkor>());
    EXPECT_TRUE(root.SurvivesSceneLoad());
    EXPECT_EQ(gameCenters, 1);
}

TEST_F(VelkorTest, InitUmengHandsOverKeyAndChannelOnlyWithTheAnalyticsComponent)
{
    std::string received;
    int starts = 0;
    ShellHooks::configureUmeng = [&](Component&, std::string key, std::string channel) { received = key + "/" + channel; };
    ShellHooks::umengInit = [&] { ++starts; };
    // No addUmengEngine hook is set at this point, so this root starts without an analytics
    // component.
    GameObject& bare = harness.GetWorld().Spawn(MakeRoot(true, false, true));
    harness.Step();
    bare.GetComponent<Velkor>()->initUmeng();
    EXPECT_EQ(starts, 0) << "no analytics component: nothing happens";

    // The hook is installed before the second root is spawned, because the component is added
    // while a root starts.
    ShellHooks::addUmengEngine = [](GameObject& root) -> Component* { return &root.AddComponent<TaggedEngine>(); };
    auto withUmeng = MakeRoot(true, false, true);
    withUmeng->GetComponent<Velkor>()->uAppIdAndroid = "key-1";
    // This enumerator maps to "360", the part after the slash in the string checked below.
    withUmeng->GetComponent<Velkor>()->mChannel = TargetChannel::SANLIULING;
    GameObject& root = harness.GetWorld().Spawn(std::move(withUmeng));
    harness.Step();
    root.GetComponent<Velkor>()->initUmeng();
    EXPECT_EQ(received, "key-1/360");
    EXPECT_EQ(starts, 1);
}

TEST_F(VelkorTest, LoadingTheInitialisersSceneAgainLeavesOneFreshRoot)
{
    Resources::Register("Test/VelkorRoot", [] { return MakeRoot(true, false, true); });
    SceneRegistry::Register("Test/InitScene", [](World& world) {
        // The initialiser only names the template; the root is created from it when the scene
        // runs, so loading the scene twice asks for two roots.
        world.SceneRoot().CreateChild("Init").AddComponent<InitEngine>().engineObj = "Test/VelkorRoot";
    });
    World& world = harness.GetWorld();
    ASSERT_TRUE(world.LoadSceneNow("Test/InitScene"));
    harness.Step();
    Velkor* first = Velkor::sInstance.Get();
    ASSERT_NE(first, nullptr);
    // The reference can be tested after the root has been destroyed, while the raw pointer could
    // then no longer be used.
    Ref<Velkor> firstRef(first);

    world.LoadScene("Test/InitScene");
    harness.Step();
    harness.Step();
    // Counting the top-level objects by name reveals a duplicate, which Find would hide by
    // returning a single match.
    int roots = 0;
    for (const auto& object : world.TopLevel())
        roots += object->Name() == "Velkor" ? 1 : 0;
    EXPECT_EQ(roots, 1);
    EXPECT_TRUE(Logged("Destroy Velkor"));
    EXPECT_FALSE(firstRef) << "the old root is gone";
    ASSERT_NE(Velkor::sInstance.Get(), nullptr);
    // The static instance must point to the surviving root and must not be left cleared or stale
    // by the removal of the old one.
    EXPECT_EQ(&Velkor::sInstance->Owner(), world.Find("Velkor"));
}

TEST_F(VelkorTest, SettingsReachTheRoot)
{
    ShellSettingsResult read = ParseShellSettings(
        R"({"channel": "OPPO", "analyticsAppKey": "k", "links": {"twitter": "https://t.example"}, "enableGameCenter": false})", "test");
    ASSERT_TRUE(read.ok) << read.error;
    // A bare component without an owner is enough, as ApplySettings only has to fill the fields.
    Velkor velkor;
    velkor.ApplySettings(read.settings);
    // The setting is written in capitals, so channel names are matched without regard to case.
    EXPECT_EQ(velkor.getChannelName(), "oppo");
    EXPECT_EQ(velkor.uAppIdAndroid, "k");
    EXPECT_EQ(velkor.urlTw, "https://t.example");
    EXPECT_EQ(velkor.urlFb, "");
    EXPECT_FALSE(velkor.enableGameCenter);
    EXPECT_FALSE(velkor.enablePromote) << "absent keys keep the defaults";
    EXPECT_TRUE(velkor.enableAd);
}

} // namespace
