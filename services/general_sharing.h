#pragma once
// GeneralSharing: hands a picture to Android's share sheet. The media share writes the frame
// just drawn as "MyImage.png" in the data folder and starts a send intent with it attached; the
// text share starts the same intent without the picture.
//
// Frames: a share pressed in frame N encodes at the end of frame N, after N was drawn.
#include "engine/component.h"
#include "engine/image_codec.h"

#include <filesystem>
#include <string_view>

class GeneralSharing : public qx5::Component {
public:
    QX5_COMPONENT(GeneralSharing)

    void OnEnabled() override;
    void OnDisabled() override;

    void OnAndroidMediaSharingClick();
    void OnAndroidTextSharingClick();
    void OniOSTextSharingClick(std::string_view shareMessage) { }
    void OniOSMediaSharingClick();

    // Persistent data folder + "/MyImage.png".
    [[nodiscard]] static std::filesystem::path ShareFilePath();

    // The picture shared; the current frame when empty at the time of sharing.
    qx5::RgbaImage MyImage;

private:
    enum class ShareKind { Media, Text };
    qx5::Routine Share(ShareKind kind);
};
