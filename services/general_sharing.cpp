#include "general_sharing.h"

#include "screenshot_handler.h"

#include "engine/data_folder.h"
#include "engine/frame_capture.h"
#include "engine/log.h"
#include "engine/native_bridge.h"

#include <fstream>

namespace {

constexpr std::string_view kIntent = "android.content.Intent";

struct ShareTexts {
    std::string_view subject;
    std::string_view text;
};
constexpr ShareTexts kMediaTexts { "Media Sharing ", "Media Sharing Android Demo" };
constexpr ShareTexts kTextTexts { "Text Sharing ", "Text Sharing Android Demo" };

qx5::JavaValue IntentConstant(qx5::NativeBridge& bridge, std::string_view name) { return bridge.GetStatic(kIntent, name); }

// Writes the picture as PNG; false (logged) when it cannot.
bool WriteShareFile(const qx5::RgbaImage& image)
{
    qx5::PngEncodeResult png = qx5::EncodePng(image);
    if (!png.ok) {
        qx5::Log::Error("Share: " + png.error);
        return false;
    }
    std::filesystem::path path = GeneralSharing::ShareFilePath();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.bytes.data()), std::streamsize(png.bytes.size()));
    file.close();
    if (!file) {
        qx5::Log::Error("Share: could not write \"" + path.string() + "\"");
        return false;
    }
    return true;
}

const void* ScreenshotListenerKey(const GeneralSharing* sharing) { return sharing; }

} // namespace

void GeneralSharing::OnEnabled() { ScreenshotHandler::ScreenshotFinishedSaving.Subscribe(ScreenshotListenerKey(this), [] { }); }

void GeneralSharing::OnDisabled() { ScreenshotHandler::ScreenshotFinishedSaving.Unsubscribe(ScreenshotListenerKey(this)); }

void GeneralSharing::OnAndroidMediaSharingClick()
{
    qx5::Log::Message("Media Share");
    StartRoutine(Share(ShareKind::Media));
}

void GeneralSharing::OnAndroidTextSharingClick() { StartRoutine(Share(ShareKind::Text)); }

void GeneralSharing::OniOSMediaSharingClick() { qx5::Log::Message("Media Share"); }

std::filesystem::path GeneralSharing::ShareFilePath() { return qx5::DataFolder::Path() / "MyImage.png"; }

qx5::Routine GeneralSharing::Share(ShareKind kind)
{
    co_await qx5::EndOfFrame {};
    const ShareTexts& texts = kind == ShareKind::Media ? kMediaTexts : kTextTexts;
    if (kind == ShareKind::Media) {
        qx5::RgbaImage picture = MyImage.Empty() ? qx5::FrameCapture::Capture() : MyImage;
        if (!WriteShareFile(picture))
            co_return;
    }
    qx5::NativeBridge& bridge = qx5::NativeBridge::Current();
    qx5::JavaObject intent = bridge.New(kIntent);
    bridge.Call(intent, "setAction", { IntentConstant(bridge, "ACTION_SEND") });
    bridge.Call(intent, "setType", { std::string("image/*") });
    bridge.Call(intent, "putExtra", { IntentConstant(bridge, "EXTRA_SUBJECT"), std::string(texts.subject) });
    bridge.Call(intent, "putExtra", { IntentConstant(bridge, "EXTRA_TITLE"), std::string(texts.subject) });
    bridge.Call(intent, "putExtra", { IntentConstant(bridge, "EXTRA_TEXT"), std::string(texts.text) });
    qx5::JavaObject file = bridge.New("java.io.File", { ShareFilePath().string() });
    qx5::JavaValue uri = bridge.CallStatic("android.net.Uri", "fromFile", { file });
    if (kind == ShareKind::Media) {
        qx5::JavaValue exists = bridge.Call(file, "exists");
        bool found = std::holds_alternative<bool>(exists) && std::get<bool>(exists);
        qx5::Log::Message(std::string("File exist : ") + (found ? "True" : "False"));
        if (found)
            bridge.Call(intent, "putExtra", { IntentConstant(bridge, "EXTRA_STREAM"), uri });
    }
    bridge.Call(bridge.CurrentActivity(), "startActivity", { intent });
}
