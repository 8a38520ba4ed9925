/*
 * Holds the frame source in a function-local static, built on first use, so it can be installed
 * even while other statics are initialised.
 */
#include "frame_capture.h"

#include <utility>

namespace qx5 {

namespace {
FrameCapture::Provider& CurrentProvider()
{
    static FrameCapture::Provider provider;
    return provider;
}
} // namespace

void FrameCapture::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

RgbaImage FrameCapture::Capture()
{
    const Provider& provider = CurrentProvider();
    return provider ? provider() : RgbaImage {};
}

} // namespace qx5
