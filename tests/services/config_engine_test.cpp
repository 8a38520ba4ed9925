/*
 * Follows ConfigEngine from a served, stored or packaged document to the key table and to the
 * promotion pick. Spawn places a PromoteEngine in the world first, then a ConfigEngine that loads
 * by itself once frames run. The pick is random by weight in no test here, because each document
 * holds a single game. It is observed through the line the promotion side logs, which PickedIcon
 * extracts, so log and Settings must be fresh wherever several cases share one test.
 */
#include "service_fixture.h"
#include "test_server.h"

#include "services/config_engine.h"
#include "services/config_parser_manager.h"
#include "services/promote_engine.h"
#include "shell/velkor.h"

namespace qx5::test {
namespace {

constexpr const char* kLocal = R"({"version":0,"games":[{"type":1,"name":"Local","pic_url":"x:LOCAL","store_url":"s","weight":1}]})";

class ConfigEngineTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ConfigEngine::SetLocalResource(kLocal);
    }

    // A promotion engine for the pick, then an older configuration engine that fetches at its first frame.
    static ConfigEngine& Spawn(Harness& where, std::string gpUrl, std::vector<std::string> keys = {})
    {
        // The receiver of the pick goes in first, so it is already in the world when the
        // configuration arrives.
        auto promote = GameObject::Make("PromoteEngine");
        promote->AddComponent<PromoteEngine>();
        where.GetWorld().Spawn(std::move(promote));
        auto object = GameObject::Make("ConfigEngine");
        auto& engine = object->AddComponent<ConfigEngine>();
        engine.json_gp_url = std::move(gpUrl);
        // This value is only a marker: if the wrong address were chosen, the check of mCfgUrl
        // would show it.
        engine.json_vivo_url = "x:vivo";
        engine.customConfigKeys = std::move(keys);
        engine.autoLoadCfg = true;
        where.GetWorld().Spawn(std::move(object));
        return engine;
    }

    // Returns the icon of the first pick in the log, or an empty string if there was none. A later
    // pick in the same history stays hidden until the log is cleared.
    static std::string PickedIcon()
    {
        for (const LogEntry& entry : Log::History())
            if (entry.message.starts_with("onLoadIconConfig url:"))
                return entry.message.substr(std::string_view("onLoadIconConfig url:").size());
        return {};
    }
};

TEST_F(ConfigEngineTest, TheDocumentFillsTheKeyTableAndThePickRunsOverGames)
{
    TestServer server([](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"version":4,"games":[{"type":0,"name":"G","pic_url":"x:GAME","store_url":"s","weight":2}],)"
                             R"("configs":[{"key":"ads","value":"off"},{"key":"ads","value":"on"},{"key":"extra","value":"1"}]})",
            "application/json");
    });
    ConfigEngine& engine = Spawn(harness, server.Url("/old.json"), { "ads", "theme" });
    harness.Step();
    // A key declared on the engine reads as an empty string from the first frame. The document
    // never mentions "theme", so it must still be empty after the load.
    EXPECT_EQ(ConfigParserManager::getInstance().getValue("theme"), std::optional<std::string>(""));
    // The wait ends at the pick, so the key table has to be filled by the time the pick is logged.
    ASSERT_TRUE(StepUntil([] { return !PickedIcon().empty(); }));
    EXPECT_EQ(engine.mCfgUrl, server.Url("/old.json"));
    EXPECT_EQ(PickedIcon(), "x:GAME");
    ConfigParserManager& table = ConfigParserManager::getInstance();
    EXPECT_EQ(table.getValue("ads"), std::optional<std::string>("on")) << "a later pair replaces an earlier one";
    EXPECT_EQ(table.getValue("extra"), std::optional<std::string>("1"));
    EXPECT_EQ(table.getValue("theme"), std::optional<std::string>(""));
    // A key neither declared nor served has no value at all, which differs from the empty string
    // of "theme".
    EXPECT_FALSE(table.getValue("missing").has_value());
    EXPECT_FALSE(LoggedStartingWith("loadConfig ", LogLevel::Message)) << "the older engine logs no request line";
    EXPECT_EQ(Settings::GetInt("config_version"), 4);
}

TEST_F(ConfigEngineTest, OnlyAnAbsentVersionSelectsThePackagedDocument)
{
    struct Case {
        std::string name;
        std::optional<int> storedVersion;
        std::string expectedIcon;
        std::string expectedLog;
    };
    // Absence is reported as -1 and leads to x:LOCAL. A stored 0 is a real version and leads to
    // x:STORED, even though that entry's weight is 0, since it is the only one.
    const Case cases[] = {
        { "nothing stored: packaged", std::nullopt, "x:LOCAL", "loadLocalConfig version:-1" },
        { "a stored 0 selects the stored text", 0, "x:STORED", "loadLocalConfig version:0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        Log::ClearHistory();
        if (c.storedVersion) {
            Settings::SetInt("config_version", *c.storedVersion);
            Settings::SetString("config_text", R"({"version":0,"games":[{"name":"S","pic_url":"x:STORED","weight":0}]})");
        }
        // A world of its own keeps the engines of one case from running in the next.
        Harness local;
        Spawn(local, ""); // no URL: the local copy at once
        local.Step(3);
        EXPECT_TRUE(Logged(c.expectedLog));
        EXPECT_EQ(PickedIcon(), c.expectedIcon);
    }
}

TEST_F(ConfigEngineTest, ANullBodyAppliesNothing)
{
    // The body is valid JSON that holds no document. It must cause neither a pick nor a stored
    // version, and it does not bring in the local copy either.
    TestServer server([](const httplib::Request&, httplib::Response& response) { response.set_content(" null ", "application/json"); });
    Spawn(harness, server.Url("/old.json"));
    ASSERT_TRUE(StepUntilIdle());
    harness.Step();
    EXPECT_EQ(PickedIcon(), "");
    EXPECT_FALSE(LoggedStartingWith("loadNetworkConfig", LogLevel::Message));
    EXPECT_FALSE(Settings::HasKey("config_version"));
}

} // namespace
} // namespace qx5::test
