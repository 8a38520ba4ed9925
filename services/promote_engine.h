#pragma once
// PromoteEngine: advertises one of the maker's other apps with the icon panel at the bottom
// right of the shell panel. The configuration's pick hands it an icon URL, a store link and a
// name; it downloads the icon, shows it with the name, and opens the link after the parental gate.
//
// Frames: onLoadIconConfig in frame N starts the download; its completion is tested at the end
// of N and every later frame; the panel shows in the frame whose end saw the picture arrive.
#include "shell/engine.h"

#include "engine/component.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace qx5 {
class Texture;
}
class PromoteIconPanel;

class PromoteEngine : public qx5::Component, public Engine {
public:
    QX5_COMPONENT(PromoteEngine)

    void OnFirstFrame() override;

    // Places the icon panel once per engine and hides it until a picture arrives.
    void setupIconPanel();
    // Stores the pick and starts the icon download.
    void onLoadIconConfig(std::string icon_url, std::string store_url, std::string app_name);
    // Opens mAppUrl with the URL handler; nothing when it is empty.
    void openAppStoreUrl();
    void hideIconPanel();
    [[nodiscard]] std::string getTag() const override { return "PromoteEngine"; }

    // Where a downloaded icon is cached: the data folder's "PromoteIcons", named by IconHash.
    [[nodiscard]] static std::filesystem::path IconCachePath(std::string_view iconUrl);
    // FNV-1a of the URL's bytes: stable across runs and platforms, unlike a string hash seeded per process.
    [[nodiscard]] static std::uint32_t IconHash(std::string_view iconUrl);

    std::string mIconUrl;
    std::string mAppUrl;
    std::string mAppName;
    std::shared_ptr<qx5::Texture> newTexture;
    qx5::Ref<PromoteIconPanel> mIconPanel;
    bool isIconPanelSetup { false };
    std::string appName { "Jumbly" }; // a template setting nothing reads

    static qx5::Ref<PromoteEngine> sInstance;
    static constexpr std::string_view KEY_LOCAL_CONF = "key_local_conf";

private:
    qx5::Routine GetIcon();
    void ShowIcon();
    void SaveIcon(std::string_view iconUrl, std::span<const std::uint8_t> pngBytes);
};
