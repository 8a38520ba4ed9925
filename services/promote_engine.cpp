#include "promote_engine.h"

#include "promote_icon_panel.h"

#include "engine/data_folder.h"
#include "engine/http.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "engine/url_handler.h"
#include "engine/world.h"
#include "shell/ui_engine.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/text_widget.h"

#include <fstream>
#include <system_error>

qx5::Ref<PromoteEngine> PromoteEngine::sInstance;

namespace {

// The first component of kind T below the panel's own object (the panel itself may carry a
// background of the same kind).
template<class T>
T* FindBelow(qx5::GameObject& panel)
{
    for (auto& child : panel.Children())
        if (T* found = child->GetComponentInChildren<T>())
            return found;
    return nullptr;
}

} // namespace

void PromoteEngine::OnFirstFrame() { sInstance = this; }

void PromoteEngine::setupIconPanel()
{
    if (isIconPanelSetup)
        return;
    if (UIEngine::sInstance)
        UIEngine::sInstance->setupRightIcon();
    mIconPanel = qx5::World::Current().FindObjectOfType<PromoteIconPanel>();
    if (mIconPanel) {
        // Found by this name in the scene's tree (tools and tests), whatever the template's name.
        mIconPanel->Owner().SetName("PromoteIconPanel");
        mIconPanel->hide();
    } else
        qx5::Log::Message("no icon panel");
    qx5::Log::Message("setupIconPanel");
    isIconPanelSetup = true;
}

void PromoteEngine::onLoadIconConfig(std::string icon_url, std::string store_url, std::string app_name)
{
    qx5::Log::Message("onLoadIconConfig url:" + icon_url);
    mAppUrl = std::move(store_url);
    mIconUrl = std::move(icon_url);
    mAppName = std::move(app_name);
    StartRoutine(GetIcon());
}

void PromoteEngine::openAppStoreUrl()
{
    if (!mAppUrl.empty())
        qx5::UrlHandler::Current().Open(mAppUrl);
}

void PromoteEngine::hideIconPanel()
{
    if (mIconPanel)
        mIconPanel->hide();
}

qx5::Routine PromoteEngine::GetIcon()
{
    if (mIconUrl.empty() || !isIconPanelSetup)
        co_await qx5::NextFrame {};
    std::string url = mIconUrl;
    std::shared_ptr<qx5::HttpRequest> request = qx5::Http::Get(url);
    while (!request->IsDone())
        co_await qx5::EndOfFrame {};
    if (!request->Succeeded()) {
        qx5::Log::Error(request->Error());
        co_return;
    }
    // A body that is no picture leaves the panel as it was, like a failed download.
    qx5::ImageDecodeResult decoded = qx5::DecodeImage(request->Bytes());
    if (!decoded.ok) {
        qx5::Log::Error("GetIcon " + url + ": " + decoded.error);
        co_return;
    }
    newTexture = std::make_shared<qx5::Texture>(decoded.image.width, decoded.image.height, decoded.image.rgba);
    qx5::PngEncodeResult png = qx5::EncodePng(decoded.image);
    if (!mIconPanel) {
        qx5::Log::Message("GetIcon icon panel is null");
        co_return;
    }
    ShowIcon();
    if (!png.ok) {
        qx5::Log::Error(png.error);
        co_return;
    }
    SaveIcon(url, png.bytes);
}

void PromoteEngine::ShowIcon()
{
    mIconPanel->show();
    qx5::GameObject& panel = mIconPanel->Owner();
    if (auto* image = FindBelow<qx5::Image>(panel)) {
        float width = float(newTexture->Width()), height = float(newTexture->Height());
        image->SetSprite(qx5::Sprite::Make({ .texture = newTexture, .region = { 0, 0, width, height } }));
    } else {
        qx5::Log::Error("can't find iconImg");
    }
    if (auto* text = FindBelow<qx5::TextWidget>(panel))
        text->SetText(mAppName);
    else
        qx5::Log::Error("can't find iconText");
}

void PromoteEngine::SaveIcon(std::string_view iconUrl, std::span<const std::uint8_t> pngBytes)
{
    std::filesystem::path path = IconCachePath(iconUrl);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        qx5::Log::Error("Could not create the icon folder \"" + path.parent_path().string() + "\": " + error.message());
        return;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(pngBytes.data()), std::streamsize(pngBytes.size()));
    file.close();
    if (!file) {
        qx5::Log::Error("Could not write the icon \"" + path.string() + "\"");
        return;
    }
    qx5::Log::Message("savePath:" + path.string());
}

std::filesystem::path PromoteEngine::IconCachePath(std::string_view iconUrl)
{
    return qx5::DataFolder::Path() / "PromoteIcons" / std::to_string(IconHash(iconUrl));
}

std::uint32_t PromoteEngine::IconHash(std::string_view iconUrl)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : iconUrl) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}
