#include "service_fixture.h"

#include "engine/frame_capture.h"
#include "engine/image_codec.h"
#include "engine/native_bridge.h"
#include "engine/world.h"
#include "services/general_sharing.h"
#include "services/screenshot_handler.h"
#include "services/service_hooks.h"
#include "services/share_engine.h"

#include <fstream>
#include <iterator>

namespace qx5::test {
namespace {

// A 3 x 2 frame with a different colour in every pixel.
RgbaImage Frame()
{
    RgbaImage frame { .width = 3, .height = 2, .rgba = {} };
    // Red rises from 0 to 200 while green falls from 255 to 55, so all values fit a byte and any
    // swapped pixel or row shows.
    for (int i = 0; i < 6; ++i)
        frame.rgba.insert(frame.rgba.end(), { std::uint8_t(40 * i), std::uint8_t(255 - 40 * i), 7, 255 });
    return frame;
}

class GeneralSharingTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The static makes this run once per process; otherwise every test would add the same
        // setup again.
        static const bool setup = (DesktopBridge::AddSetup(RegisterServiceDesktopHandlers), true);
        (void)setup;
        NativeBridge::SetCurrent(std::make_unique<DesktopBridge>());
        // The opener holds a pointer to this fixture, so TearDown must remove it before the
        // fixture goes.
        SetDesktopFileOpener([this](const std::filesystem::path& file) {
            opened.push_back(file);
            return true;
        });
        FrameCapture::SetProvider(Frame);
    }
    void TearDown() override
    {
        FrameCapture::SetProvider(nullptr);
        SetDesktopFileOpener(nullptr);
        NativeBridge::SetCurrent(nullptr);
        ServiceTest::TearDown();
    }

    GeneralSharing& Spawn()
    {
        auto object = GameObject::Make("ShareEngine");
        object->AddComponent<ShareEngine>();
        auto& sharing = object->AddComponent<GeneralSharing>();
        harness.GetWorld().Spawn(std::move(object));
        harness.Step();
        return sharing;
    }

    std::vector<std::filesystem::path> opened;
};

TEST_F(GeneralSharingTest, EachMediaShareWritesTheFrameAsMyImagePngAndOpensIt)
{
    Spawn();
    // The second round shows that an existing file does not prevent another write and that each
    // share opens exactly once.
    for (int share = 0; share < 2; ++share) {
        SCOPED_TRACE(share);
        ShareEngine::ShareScreenShot();
        EXPECT_TRUE(opened.size() == std::size_t(share)) << "the picture is taken at the end of the frame";
        harness.Step();
        std::ifstream file(DataPath() / "MyImage.png", std::ios::binary);
        std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(file), {} };
        ImageDecodeResult decoded = DecodeImage(bytes);
        ASSERT_TRUE(decoded.ok) << decoded.error;
        // Decoded pixels are compared rather than file bytes, so the check does not depend on how
        // the PNG was compressed.
        EXPECT_EQ(decoded.image.rgba, Frame().rgba);
        ASSERT_EQ(opened.size(), std::size_t(share + 1));
        EXPECT_EQ(opened.back(), DataPath() / "MyImage.png");
    }
    EXPECT_TRUE(Logged("Media Share"));
    EXPECT_TRUE(Logged("File exist : True"));
}

TEST_F(GeneralSharingTest, TheIntentCarriesTheTextsAndTheStreamOnlyForMedia)
{
    GeneralSharing& sharing = Spawn();
    auto recording = std::make_unique<RecordingBridge>();
    // Ownership moves to NativeBridge on the next line, so a reference is kept to read the calls.
    // It is valid while this bridge stays current.
    RecordingBridge& bridge = *recording;
    NativeBridge::SetCurrent(std::move(recording));
    // Each Intent constant answers with its own name, which makes the recorded putExtra calls
    // readable and searchable.
    for (const char* field : { "ACTION_SEND", "EXTRA_SUBJECT", "EXTRA_TITLE", "EXTRA_TEXT", "EXTRA_STREAM" })
        bridge.Answer("android.content.Intent", field, std::string(field));
    bridge.Answer("java.io.File", "exists", true);
    // Finds the text in any call, without regard to order or number.
    auto has = [&](const std::string& text) {
        auto calls = bridge.CallTexts();
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.find(text) != std::string::npos; }) != calls.end();
    };

    sharing.OnAndroidMediaSharingClick();
    harness.Step();
    EXPECT_TRUE(has("setType(\"image/*\")"));
    EXPECT_TRUE(has("putExtra(\"EXTRA_SUBJECT\", \"Media Sharing \")"));
    EXPECT_TRUE(has("putExtra(\"EXTRA_TITLE\", \"Media Sharing \")"));
    EXPECT_TRUE(has("putExtra(\"EXTRA_TEXT\", \"Media Sharing Android Demo\")"));
    EXPECT_TRUE(has("putExtra(\"EXTRA_STREAM\""));
    EXPECT_TRUE(has("startActivity"));

    // Otherwise the stream from the media share would still be found and the checks for its
    // absence would fail.
    bridge.ClearCalls();
    sharing.OnAndroidTextSharingClick();
    harness.Step();
    EXPECT_TRUE(has("putExtra(\"EXTRA_TEXT\", \"Text Sharing Android Demo\")"));
    EXPECT_FALSE(has("EXTRA_STREAM")) << "the text share attaches no picture";
    EXPECT_FALSE(has("exists"));
    EXPECT_TRUE(has("startActivity"));
}

TEST_F(GeneralSharingTest, WithoutAFrameOrASharingComponentNothingIsShared)
{
    // No component has been spawned yet, so the static call finds nothing to share with, although
    // a frame is available.
    ShareEngine::ShareScreenShot();
    harness.Step();
    EXPECT_TRUE(opened.empty());

    // Now the reverse: the component exists but there is no frame, which is logged as an error and
    // leaves no file behind.
    FrameCapture::SetProvider(nullptr);
    Spawn().OnAndroidMediaSharingClick();
    harness.Step();
    EXPECT_TRUE(LoggedStartingWith("Share: ", LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "MyImage.png"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(GeneralSharingTest, GallerySavesWaitAFrameAndCallBackOnlyWhenAsked)
{
    GeneralSharing& owner = Spawn();
    int finished = 0, saved = 0;
    // The counter's address serves as the subscription key. The events are static, so both must be
    // unsubscribed before these locals go out of scope.
    ScreenshotHandler::ScreenshotFinishedSaving.Subscribe(&finished, [&] { ++finished; });
    ScreenshotHandler::ImageFinishedSaving.Subscribe(&saved, [&] { ++saved; });
    owner.StartRoutine(ScreenshotHandler::Save("shot", "album", true));
    // The last argument asks for the callback: true above raises finished to 1, false here leaves
    // saved at 0 although the save is logged.
    owner.StartRoutine(ScreenshotHandler::SaveExisting("/pictures/a.png", false));
    EXPECT_EQ(finished, 0);
    harness.Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(Logged("Save existing file to gallery /pictures/a.png"));
    ScreenshotHandler::ScreenshotFinishedSaving.Unsubscribe(&finished);
    ScreenshotHandler::ImageFinishedSaving.Unsubscribe(&saved);

    ScreenshotHandler::SetScreenShotNumber(4);
    EXPECT_EQ(ScreenshotHandler::GetScreenShotNumber(), 4);
    EXPECT_EQ(Settings::GetInt("screenShotNumber"), 4);
}

} // namespace
} // namespace qx5::test
