/*
 * Runs PromoteEngine against a local HTTP server and checks both outcomes: a picture that is
 * decoded, shown and cached, or an error log with the panel left hidden. The fixture registers
 * panel templates, spawns a UIEngine and then a PromoteEngine, and steps once so that both are
 * live before a test body runs. Tests set up the icon panel, hand over an icon URL, store link and
 * name, and then step frames, because the result of a download is only visible after stepping.
 * Panel visibility is read from the owner's scale, and the cache is read straight from the test's
 * data folder.
 */
#include "service_fixture.h"
#include "test_server.h"

#include "engine/image_codec.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "services/promote_engine.h"
#include "services/promote_icon_panel.h"
#include "shell/ui_engine.h"
#include "ui/text_widget.h"
#include "ui/ui_builder.h"

#include <fstream>
#include <iterator>

namespace qx5::test {
namespace {

// Templates of the UI host's panel and of an icon panel: an icon image and a name label (or,
// for the broken one, neither).
void RegisterTemplates()
{
    // SetUp calls this before every test, so the static flag limits registration to the first call
    // in the process.
    static bool done = false;
    if (done)
        return;
    done = true;
    Resources::Register(UIEngine::kPanelPath, [] {
        auto panel = GameObject::Make("VelkorPanel");
        panel->AddComponent<RectTransform>();
        return panel;
    });
    Resources::Register(UIEngine::kPromoteIconPath, [] {
        auto panel = GameObject::Make("PromoteIconRightBottom");
        panel->AddComponent<RectTransform>().SetSizeDelta({ 120, 140 });
        panel->AddComponent<PromoteIconPanel>();
        // The tests look these two children up by name, so "Icon" and "Name" must stay in step
        // with the Find calls below.
        MakeImage(*panel, { .rect = { .name = "Icon" } });
        MakeText(*panel, { .rect = { .name = "Name" } });
        return panel;
    });
}

std::string PngBytes(int width, int height)
{
    RgbaImage image { .width = width, .height = height, .rgba = std::vector<std::uint8_t>(std::size_t(width * height * 4), 200) };
    PngEncodeResult png = EncodePng(image);
    return { png.bytes.begin(), png.bytes.end() };
}

std::string FileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, because the stream iterator then equals
    // the end at once. A missing cache file therefore shows up as a decoding failure in the
    // caller.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

class PromoteEngineTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        RegisterTemplates();
        auto host = GameObject::Make("UIEngine");
        host->AddComponent<UIEngine>();
        harness.GetWorld().Spawn(std::move(host));
        auto object = GameObject::Make("PromoteEngine");
        engine = &object->AddComponent<PromoteEngine>();
        harness.GetWorld().Spawn(std::move(object));
        harness.Step();
    }

    [[nodiscard]] std::vector<PromoteIconPanel*> Panels() const { return World::Current().FindObjectsOfType<PromoteIconPanel>(); }
    // A hidden panel stays in the world with another scale, so Panels() still finds it and only
    // this check tells the two states apart.
    [[nodiscard]] static bool Shown(const PromoteIconPanel& panel) { return panel.Owner().LocalScale().x == 1; }

    // Borrowed: the component belongs to the object spawned into the harness's world.
    PromoteEngine* engine { nullptr };
};

TEST_F(PromoteEngineTest, ADownloadedIconShowsWithTheNameAndIsCachedUnderTheUrlsHash)
{
    struct Case {
        std::string name;
        std::string body;
        int width, height;
    };
    // The sizes differ, 6x3 against 5x4, because both cases use the same panel. On the second pass
    // the panel is already visible, so the sprite size and the name are what prove that the new
    // picture replaced the old one.
    const Case cases[] = {
        { "PNG", PngBytes(6, 3), 6, 3 },
        { "JPEG", FileBytes(std::filesystem::path(QX5_TESTDATA_DIR) / "services" / "icon.jpg"), 5, 4 },
    };
    engine->setupIconPanel();
    engine->setupIconPanel();
    ASSERT_EQ(Panels().size(), 1u) << "set-up runs once per engine";
    harness.Step();
    EXPECT_FALSE(Shown(*Panels()[0])) << "hidden until a picture arrives";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The content type names no real format, so the picture must be recognised from its bytes.
        TestServer server([&](const httplib::Request&, httplib::Response& response) { response.set_content(c.body, "image/any"); });
        const std::string url = server.Url("/icons/" + c.name);
        engine->onLoadIconConfig(url, "https://store.example/rocket", "Rocket " + c.name);
        ASSERT_TRUE(StepUntilIdle());
        PromoteIconPanel& panel = *Panels()[0];
        EXPECT_TRUE(Shown(panel));
        auto* icon = panel.Owner().Find("Icon")->GetComponent<Image>();
        ASSERT_TRUE(icon->GetSprite());
        EXPECT_EQ(icon->GetSprite()->Size(), Vector2(float(c.width), float(c.height)));
        EXPECT_EQ(panel.Owner().Find("Name")->GetComponent<Text>()->GetText(), "Rocket " + c.name);
        // The file name is the hash in decimal with no extension, inside PromoteIcons in the data
        // folder.
        const std::filesystem::path cached = DataPath() / "PromoteIcons" / std::to_string(PromoteEngine::IconHash(url));
        EXPECT_EQ(PromoteEngine::IconCachePath(url), cached);
        EXPECT_TRUE(Logged("savePath:" + cached.string()));
        std::string saved = FileBytes(cached);
        // Decoding the saved file, not comparing it byte for byte, leaves open how the cached copy
        // is encoded.
        ImageDecodeResult decoded = DecodeImage({ reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size() });
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.width, c.width);
    }
    // Both cases passed this link, yet it is recorded once: loading an icon opens nothing, only
    // this call does.
    engine->openAppStoreUrl();
    EXPECT_EQ(links->Opened(), std::vector<std::string> { "https://store.example/rocket" });
}

TEST_F(PromoteEngineTest, AFailedOrUndecodableDownloadLogsAnErrorAndLeavesThePanelHidden)
{
    struct Case {
        std::string name;
        std::function<void(httplib::Response&)> respond;
        std::string error;
    };
    // The error is a prefix. The truncated case sends 30 bytes of an announced 200 and has an
    // empty prefix, which every message starts with, so any entry at Error level satisfies it.
    const Case cases[] = {
        { "404", [](httplib::Response& r) { r.status = 404; }, "404 Not Found" },
        { "not a picture", [](httplib::Response& r) { r.set_content("<html>no</html>", "image/png"); }, "GetIcon " },
        { "truncated picture", [](httplib::Response& r) { TestServer::Truncated(r, PngBytes(8, 8).substr(0, 30), 200); }, "" },
    };
    engine->setupIconPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error left by an earlier case would satisfy the check, above all for
        // the empty prefix.
        Log::ClearHistory();
        TestServer server([&](const httplib::Request&, httplib::Response& response) { c.respond(response); });
        engine->onLoadIconConfig(server.Url("/icon"), "https://store.example/x", "X");
        ASSERT_TRUE(StepUntilIdle());
        // One more frame after the request count reaches zero, so that late reactions to the
        // finished request would show in the checks.
        harness.Step();
        EXPECT_TRUE(LoggedStartingWith(c.error, LogLevel::Error));
        EXPECT_FALSE(Shown(*Panels()[0]));
        EXPECT_FALSE(std::filesystem::exists(PromoteEngine::IconCachePath(server.Url("/icon"))));
    }
}

TEST_F(PromoteEngineTest, AnEmptyIconUrlWaitsAFrameThenFailsLikeAnyRequest)
{
    engine->setupIconPanel();
    engine->onLoadIconConfig("", "", "Nothing");
    EXPECT_EQ(Http::RunningCount(), 0) << "the request waits one frame";
    // StepUntilIdle would return at once here, since it tests the running count before its first
    // step and that count is still zero. Waiting for the error entry steps past the delay.
    ASSERT_TRUE(StepUntil([] { return LoggedStartingWith("", LogLevel::Error); }));
    EXPECT_FALSE(Shown(*Panels()[0]));
    engine->openAppStoreUrl();
    EXPECT_TRUE(links->Opened().empty()) << "an empty store link opens nothing";
}

TEST_F(PromoteEngineTest, WithoutAnIconPanelTheDownloadEndsWithALog)
{
    // Together with the inactive canvas, this takes away the UI that the icon panel would
    // otherwise live in.
    UIEngine::sInstance = nullptr;
    World::Current().Find("Canvas")->SetActive(false);
    TestServer server([](const httplib::Request&, httplib::Response& response) { response.set_content(PngBytes(2, 2), "image/png"); });
    // Marks the set-up as done although no panel was made, so the download finishes with nowhere
    // to show its picture.
    engine->isIconPanelSetup = true;
    engine->onLoadIconConfig(server.Url("/icon"), "s", "n");
    ASSERT_TRUE(StepUntilIdle());
    // The served 2x2 PNG is valid, so this entry comes from the missing panel and not from
    // decoding.
    EXPECT_TRUE(Logged("GetIcon icon panel is null"));
}

} // namespace
} // namespace qx5::test
