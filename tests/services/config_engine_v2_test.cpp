/*
 * Exercises ConfigEngineV2 from building the request address through fetching, caching and falling
 * back to the promotion pick. A start waits one second, asks the server with the cached version in
 * the path, and hands the chosen entry to the PromoteEngine. A transport or status failure leads
 * to the stored or packaged copy, while a body that does not parse applies nothing. The tests
 * drive this by stepping frames and read the outcome from the log, Settings and the server's
 * request list. CONFIG_URL is static and is cleared after each test.
 */
#include "service_fixture.h"
#include "test_server.h"

#include "services/config_engine_v2.h"
#include "services/promote_engine.h"
#include "shell/velkor.h"
#include "support/local_http_server.h"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace qx5::test {
namespace {

// The packaged document: version 2, one entry.
constexpr const char* kLocal = R"({"ret_code":0,"version":2,"data":[{"name":"Local","channel":"https://s/l","icon":"x:LOCAL","percent":1}]})";

// Builds a one-entry document, so the pick has a single possible result. The icon is inserted as
// it stands and must contain nothing that JSON would need escaped.
std::string Document(int version, std::string_view icon)
{
    return R"({"ret_code":0,"version":)" + std::to_string(version) + R"(,"data":[{"name":"Rocket","channel":"https://store/rocket","icon":")"
        + std::string(icon) + R"(","percent":1}]})";
}

class ConfigEngineV2Test : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ConfigEngineV2::SetLocalResource(kLocal);
    }
    void TearDown() override
    {
        ConfigEngineV2::CONFIG_URL.clear();
        ServiceTest::TearDown();
    }

    // A configuration engine and a promotion engine (which receives the pick) in the world.
    static ConfigEngineV2& Spawn(Harness& harness, std::string appId = "A", std::string packageName = "P")
    {
        auto object = GameObject::Make("ConfigEngine");
        auto& engine = object->AddComponent<ConfigEngineV2>();
        engine.appId = std::move(appId);
        engine.packageName = std::move(packageName);
        harness.GetWorld().Spawn(std::move(object));
        auto promote = GameObject::Make("PromoteEngine");
        promote->AddComponent<PromoteEngine>();
        harness.GetWorld().Spawn(std::move(promote));
        return engine;
    }

    // Runs one engine start against base URL and waits for its load to end.
    void RunFetch(std::string base)
    {
        // This world ends with the function, so callers can judge the run only by what outlives
        // it: the log, Settings and the server's requests.
        Harness local;
        ConfigEngineV2::CONFIG_URL = std::move(base);
        Spawn(local);
        local.Step(61); // the fetch starts one second after the first frame
        ASSERT_TRUE(StepUntilIdle(local));
        // One more frame after the request has ended gives the engine the chance to act on the
        // reply.
        local.Step();
    }

    // The icon URL handed to the promotion engine by the pick, or empty.
    static std::string PickedIcon()
    {
        // The first pick wins, so a test that runs several loads has to clear the log between
        // them.
        for (const LogEntry& entry : Log::History())
            if (entry.message.starts_with("onLoadIconConfig url:"))
                return entry.message.substr(std::string_view("onLoadIconConfig url:").size());
        return {};
    }
};

TEST_F(ConfigEngineV2Test, UrlCarriesAppPackageChannelDescriptorAndCachedVersion)
{
    struct Case {
        std::string name;
        TargetChannel channel;
        int cachedVersion; // -1: nothing cached
        std::string expected;
    };
    const Case cases[] = {
        { "huawei, version 3", TargetChannel::HUAWEI, 3, "base/A/P/huawei/3" },
        { "vivo is spelled vivio", TargetChannel::VIVO, 3, "base/A/P/vivio/3" },
        { "other channels are googleplay", TargetChannel::OPPO, 3, "base/A/P/googleplay/3" },
        { "nothing cached ends in /0", TargetChannel::ALI, -1, "base/A/P/googleplay/0" },
    };
    ConfigEngineV2::CONFIG_URL = "base/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness local;
        auto root = GameObject::Make("Velkor");
        // The channel is read from a Velkor in the same world, which is why each case builds one
        // before spawning the engine.
        root->AddComponent<Velkor>().mChannel = c.channel;
        local.GetWorld().Spawn(std::move(root));
        ConfigEngineV2& engine = Spawn(local);
        local.Step();
        // The cache is changed after the first frame and before the call, so BuildUrl has to read
        // the version at that moment. With 3 stored the path ends in /3; with nothing stored it
        // ends in /0.
        Settings::DeleteAll();
        if (c.cachedVersion >= 0)
            Settings::SetInt("config_version", c.cachedVersion);
        EXPECT_EQ(engine.BuildUrl(), c.expected);
    }
}

TEST_F(ConfigEngineV2Test, FetchesOneSecondAfterStartLogsEntriesAndCachesANewerDocument)
{
    // The handler captures the body by reference because the document contains the server's own
    // address, which is known only once the server exists. It is filled in before any frame runs,
    // hence before any request.
    std::string body;
    TestServer server([&](const httplib::Request& request, httplib::Response& response) {
        if (request.path.starts_with("/cfg/"))
            response.set_content(body, "application/json");
        else
            response.status = 404;
    });
    body = Document(7, server.Url("/icon.png"));
    ConfigEngineV2::CONFIG_URL = server.Url("/cfg/");
    Spawn(harness);
    // After 59 frames the second is not over yet; two more make 61, the same count RunFetch uses,
    // and the request must have started.
    harness.Step(59);
    EXPECT_TRUE(server.Requests().empty()) << "fetched before one second had passed";
    harness.Step(2);
    ASSERT_TRUE(StepUntilIdle());
    harness.Step();

    // The icon request comes from the pick, so it can only follow the configuration. The 404 it
    // receives does not undo the pick or the caching.
    ASSERT_EQ(server.Requests().size(), 2u) << "the configuration, then the icon";
    EXPECT_EQ(server.Requests()[0].path, "/cfg/A/P/huawei/0");
    EXPECT_TRUE(Logged("loadConfig " + server.Url("/cfg/A/P/huawei/0")));
    // The log line carries just the first two characters of each address, "ht" for both, and the
    // served "percent" appears as the weight.
    EXPECT_TRUE(Logged(" name:Rocket pic:ht store:ht weight:1"));
    EXPECT_TRUE(Logged("loadNetworkConfig version:7"));
    EXPECT_EQ(PickedIcon(), server.Url("/icon.png"));
    EXPECT_EQ(Settings::GetInt("config_version"), 7);
    // The text is stored exactly as received, not written out again from the parsed document.
    EXPECT_EQ(Settings::GetString("config_text"), body);
}

TEST_F(ConfigEngineV2Test, EachServerFaultEitherFallsBackOrAppliesNothing)
{
    using Respond = std::function<void(httplib::Response&)>;
    // An empty exceptionPrefix selects the fallback checks. An empty errorPrefix then accepts any
    // error line, for failures whose wording is not fixed here.
    struct Case {
        std::string name;
        Respond respond; // none: connection refused
        std::string errorPrefix; // logged as an error, then the local copy is applied
        std::string exceptionPrefix; // logged with "loadNetworkConfig exception:", nothing applied
    };
    // The returned lambda runs after this call has ended, so the code is captured by value; the
    // text in the next helper likewise.
    auto status = [](int code) { return [code](httplib::Response& r) { r.status = code; r.set_content("oops", "text/plain"); }; };
    auto body = [](std::string text) { return [text](httplib::Response& r) { r.set_content(text, "application/json"); }; };
    const Case cases[] = {
        { "refused connection", nullptr, "", "" },
        { "404", status(404), "404 Not Found", "" },
        { "500", status(500), "500 Internal Server Error", "" },
        { "truncated body", [](httplib::Response& r) { TestServer::Truncated(r, Document(9, "x:X").substr(0, 20), 400); }, "", "" },
        { "not JSON", body("<html>busy</html>"), "", "loadNetworkConfig exception:" },
        { "unknown key at the top", body(R"({"version":9,"extra":1,"data":[]})"), "",
            "loadNetworkConfig exception:The type ConfigEngineV2.Config doesn't have the property 'extra'" },
        { "unknown key in an entry", body(R"({"version":9,"data":[{"name":"a","Icon":"x"}]})"), "",
            "loadNetworkConfig exception:The type ConfigEngineV2.Data doesn't have the property 'Icon'" },
        { "fraction in an integer", body(R"({"version":9.5,"data":[]})"), "", "loadNetworkConfig exception:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache must be empty for each case: a document kept from the case before would change
        // both the logged version 0 and the copy that is applied.
        Settings::DeleteAll();
        Log::ClearHistory();
        // A case without a responder points at a local port where nothing listens, which makes the
        // connection itself fail.
        if (!c.respond) {
            RunFetch("http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/");
        } else {
            TestServer server([&](const httplib::Request& request, httplib::Response& response) {
                if (request.path.starts_with("/cfg/"))
                    c.respond(response);
                else
                    response.status = 404;
            });
            RunFetch(server.Url("/cfg/"));
        }
        // The body cut short belongs to this branch: it counts as a failed transfer, not as bad
        // JSON. With nothing stored, the fallback logs version 0 and applies the packaged
        // document, whose version 2 is higher than 0 and so is stored.
        if (c.exceptionPrefix.empty()) {
            EXPECT_TRUE(LoggedStartingWith(c.errorPrefix, LogLevel::Error));
            EXPECT_TRUE(Logged("loadLocalConfig version:0"));
            EXPECT_EQ(PickedIcon(), "x:LOCAL");
            EXPECT_EQ(Settings::GetInt("config_version"), 2) << "the packaged document becomes the cache";
        } else {
            EXPECT_TRUE(LoggedStartingWith(c.exceptionPrefix, LogLevel::Message));
            EXPECT_EQ(PickedIcon(), "") << "a document that does not read applies nothing";
            EXPECT_FALSE(Settings::HasKey("config_version"));
            EXPECT_FALSE(Logged("loadLocalConfig version:0")) << "a JSON error does not fall back";
        }
    }
}

TEST_F(ConfigEngineV2Test, TheCacheOnlyMovesToStrictlyNewerVersions)
{
    struct Case {
        std::string name;
        int serverVersion;
        int cachedAfter;
        bool textReplaced;
    };
    // Only a higher version is stored. Serving 5 over a cached 5 leaves the old text in place, yet
    // the served entry is still the one picked.
    const Case cases[] = {
        { "5 cached, 5 served: used, not stored", 5, 5, false },
        { "5 cached, 4 served: used, cache keeps 5", 4, 5, false },
        { "5 cached, 6 served: stored", 6, 6, true },
    };
    const std::string cached = Document(5, "x:CACHED");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::DeleteAll();
        Log::ClearHistory();
        Settings::SetInt("config_version", 5);
        Settings::SetString("config_text", cached);
        // The two texts differ in their icon, so the pick tells which one was used even when the
        // version numbers are equal.
        const std::string served = Document(c.serverVersion, "x:SERVED");
        TestServer server([&](const httplib::Request& request, httplib::Response& response) {
            if (request.path.starts_with("/cfg/"))
                response.set_content(served, "application/json");
            else
                response.status = 404;
        });
        RunFetch(server.Url("/cfg/"));
        EXPECT_EQ(server.Requests().at(0).path, "/cfg/A/P/huawei/5");
        EXPECT_EQ(PickedIcon(), "x:SERVED");
        EXPECT_EQ(Settings::GetInt("config_version"), c.cachedAfter);
        // Version and text are checked together because they must move together; a new number
        // beside an old text would describe the wrong document.
        EXPECT_EQ(Settings::GetString("config_text"), c.textReplaced ? served : cached);
    }
}

TEST_F(ConfigEngineV2Test, TheStoredCopyIsPreferredToThePackagedOneWhenTheServerFails)
{
    // Version 4 and its icon differ from the packaged 2 and x:LOCAL, so the log and the pick both
    // show which copy was taken.
    Settings::SetInt("config_version", 4);
    Settings::SetString("config_text", Document(4, "x:STORED"));
    RunFetch("http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/");
    EXPECT_TRUE(Logged("loadLocalConfig version:4"));
    EXPECT_EQ(PickedIcon(), "x:STORED");
}

TEST_F(ConfigEngineV2Test, WithoutIdentityOrServerNothingIsRequested)
{
    // The server would answer with a usable document, so an empty request list shows that the
    // engine never asked.
    TestServer server([](const httplib::Request&, httplib::Response& response) { response.set_content(Document(1, "x:X"), "application/json"); });
    struct Case {
        std::string name, appId, packageName, base;
    };
    const Case cases[] = {
        { "no app id", "", "P", server.Url("/cfg/") },
        { "no package", "A", "", server.Url("/cfg/") },
        { "no server (the packaged settings)", "A", "P", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness local;
        ConfigEngineV2::CONFIG_URL = c.base;
        Spawn(local, c.appId, c.packageName);
        // 120 frames reach well past the 61 after which a fetch would have started.
        local.Step(120);
        EXPECT_EQ(Http::RunningCount(), 0);
    }
    EXPECT_TRUE(server.Requests().empty());
    // A start that cannot ask the server does not turn to the packaged copy either.
    EXPECT_EQ(PickedIcon(), "");
}

TEST_F(ConfigEngineV2Test, AHangingServerDoesNotHoldUpTheFrames)
{
    // The handler refers to the server being constructed, which works because it runs only when a
    // request arrives, after construction.
    TestServer server([&](const httplib::Request&, httplib::Response& response) {
        server.HangUntilReleased();
        response.set_content(Document(3, "x:LATE"), "application/json");
    });
    ConfigEngineV2::CONFIG_URL = server.Url("/cfg/");
    Spawn(harness);
    harness.Step(61);
    // The request has to be under way before the timing starts, otherwise the loop would measure
    // idle frames.
    ASSERT_EQ(Http::RunningCount(), 1);
    double longest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        auto start = std::chrono::steady_clock::now();
        harness.Step();
        // The longest frame is kept rather than an average, in which a single stalled frame could
        // disappear.
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_EQ(Http::RunningCount(), 1) << "the server still hangs";
    std::cout << "longest frame while the configuration request hangs: " << longest * 1000 << " ms\n";
    RecordProperty("longest_frame_ms", std::to_string(longest * 1000));
    // The bound is generous so that a slow machine passes. The server is released only after the
    // loop, so a frame that waited for the reply could not get it in time.
    EXPECT_LT(longest, 0.5);
    // Without the release the reply would never come and the wait below would fail.
    server.Release();
    ASSERT_TRUE(StepUntil([] { return !std::string(PickedIcon()).empty(); }));
    EXPECT_EQ(PickedIcon(), "x:LATE");
}

} // namespace
} // namespace qx5::test
