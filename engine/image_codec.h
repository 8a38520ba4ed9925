#pragma once
// Pictures as bytes: decoding downloaded pictures (PNG, JPEG and whatever else SDL2_image reads)
// into RGBA pixels, and encoding RGBA pixels as PNG bytes, without touching the disk. The game's
// subsystems stay free of SDL by going through here.
//
// Implemented: decode from memory with the format sniffed from the bytes; PNG encode to memory.
// Not yet: JPEG encode, animated formats (only the first frame is read).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qx5 {

// Pixels are RGBA, 8 bits a channel, rows from the top; width * height * 4 bytes.
struct RgbaImage {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] bool Empty() const { return rgba.empty(); }
};

struct [[nodiscard]] ImageDecodeResult {
    bool ok { false };
    RgbaImage image;
    std::string error;
};

// The picture in the bytes; an error quoting SDL_image's reason when they hold none.
ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes);

struct [[nodiscard]] PngEncodeResult {
    bool ok { false };
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// The picture as the bytes of a PNG file.
PngEncodeResult EncodePng(const RgbaImage& image);

} // namespace qx5
