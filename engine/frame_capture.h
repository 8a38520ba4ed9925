#pragma once
// The pixels of the frame just drawn, for code that cannot see the renderer (sharing a picture
// of the game). The program that owns the renderer installs the provider; without one there is
// no frame to read.
#include "image_codec.h"

#include <functional>

namespace qx5 {

class FrameCapture {
public:
    using Provider = std::function<RgbaImage()>;

    // Replaces the provider; an empty one removes it.
    static void SetProvider(Provider provider);
    // The last drawn frame, read at the end of a frame (after drawing); empty without a provider
    // or when the renderer could not read it back.
    [[nodiscard]] static RgbaImage Capture();
};

} // namespace qx5
