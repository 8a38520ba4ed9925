/*
 * Checks that an AnalysticEngine posts one login form for each privacy confirmation, and posts
 * nothing before it or when a needed value is empty. Spawn fills the fields before the object
 * enters the world and runs a frame; Consent then raises the confirmation event and steps until
 * the request ends. Results are read from the requests the local server recorded, from the log and
 * from Settings. The endpoint is a static shared by every engine, so each test sets its own and
 * TearDown clears it.
 */
#include "service_fixture.h"
#include "test_server.h"

#include "services/analystic_engine.h"
#include "shell/privacy_engine.h"
#include "support/local_http_server.h"

#include <regex>

namespace qx5::test {
namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

class AnalysticEngineTest : public ServiceTest {
protected:
    void TearDown() override
    {
        // The endpoint outlives the fixture. The test without an endpoint relies on finding it
        // empty.
        AnalysticEngine::URL.clear();
        ServiceTest::TearDown();
    }

    AnalysticEngine& Spawn(std::string appId = "app-7", std::string version = "1.2.0", std::string channel = "huawei")
    {
        auto object = GameObject::Make("AnalysticEngine");
        auto& engine = object->AddComponent<AnalysticEngine>();
        engine.appId = std::move(appId);
        engine.appVersion = std::move(version);
        engine.appChannel = std::move(channel);
        // The world takes ownership here, so the returned reference holds only until the object is
        // destroyed.
        harness.GetWorld().Spawn(std::move(object));
        harness.Step();
        return engine;
    }

    // What the consent engine does once the user confirms.
    void Consent()
    {
        PrivacyEngine::onPrivacyConfirm.Invoke();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(StepUntilIdle());
    }
};

TEST_F(AnalysticEngineTest, EachConsentPostsTheSameIdentifierAndTheFieldsInOrder)
{
    // Every post is answered with 404, yet success is expected in the log: a completed exchange
    // counts, whatever its status.
    TestServer server([](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    AnalysticEngine::URL = server.Url("/login/");
    Spawn();
    harness.Step(30);
    EXPECT_TRUE(server.Requests().empty()) << "nothing is sent before consent";

    Consent();
    Consent();
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string id = Settings::GetString("User_ID");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    // Form is a vector of pairs, so this comparison also catches a changed order or a repeated
    // field.
    const Form expected { { "uuid", id }, { "app_id", "app-7" }, { "version", "1.2.0" }, { "channel", "huawei" } };
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/login/");
        EXPECT_EQ(request.form, expected);
    }
    EXPECT_TRUE(Logged("uuid is " + id));
    EXPECT_TRUE(Logged("Post Login Success"));
}

TEST_F(AnalysticEngineTest, AStoredIdentifierIsReused)
{
    Settings::SetString("User_ID", "0f0e0d0c-0b0a-4908-8706-050403020100");
    Spawn().initUUID();
    EXPECT_TRUE(Logged("uuid is 0f0e0d0c-0b0a-4908-8706-050403020100"));
}

TEST_F(AnalysticEngineTest, FailuresAreLoggedAndEmptyValuesStopTheBeaconBeforeSending)
{
    TestServer server([](const httplib::Request&, httplib::Response&) { });
    struct Case {
        std::string name;
        std::string url, appId, version;
        std::string error;
    };
    const Case cases[] = {
        { "refused connection", "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/login/", "a", "1", "" },
        { "empty app id", server.Url("/login/"), "", "1", "Post Login: expected a value for \"app_id\", got none; nothing sent" },
        { "empty version", server.Url("/login/"), "a", "", "Post Login: expected a value for \"version\", got none; nothing sent" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by an earlier case could satisfy the check of a later one.
        Log::ClearHistory();
        AnalysticEngine::URL = c.url;
        AnalysticEngine& engine = Spawn(c.appId, c.version);
        Consent();
        EXPECT_FALSE(Logged("Post Login Success"));
        if (c.error.empty())
            EXPECT_TRUE(LoggedStartingWith("", LogLevel::Error));
        else
            EXPECT_TRUE(LoggedStartingWith(c.error, LogLevel::Error));
        // The endpoint is static, so the first case's engine, with its complete values "a" and
        // "1", could answer the next Consent by posting to the live server and break the final
        // check.
        DestroyImmediate(engine.Owner());
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AnalysticEngineTest, WithoutAnEndpointNothingIsSent)
{
    Spawn();
    Consent();
    EXPECT_TRUE(Logged("Post Login: no login endpoint set, nothing sent"));
    EXPECT_FALSE(LoggedStartingWith("", LogLevel::Error));
}

} // namespace
} // namespace qx5::test
