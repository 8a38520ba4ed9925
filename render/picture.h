#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows from the top. What the software renderer
// reads back, what PNG files load into, what reference screenshots are compared as.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qx5 {

struct Rgba8 {
    std::uint8_t r { 0 }, g { 0 }, b { 0 }, a { 0 };
    constexpr bool operator==(const Rgba8&) const = default;
};

struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<Rgba8> pixels; // width x height, row 0 at the top

    // (x, y) in pixels from the top-left corner.
    [[nodiscard]] Rgba8 At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    [[nodiscard]] bool Empty() const { return pixels.empty(); }
};

// Writes a PNG; the error text names the file and SDL_image's reason.
[[nodiscard]] bool SavePng(const Picture& picture, const std::filesystem::path& file, std::string& error);
// An empty picture when the file cannot be read; error says why.
[[nodiscard]] Picture LoadPng(const std::filesystem::path& file, std::string& error);

// How two pictures of the same size differ, channel by channel (alpha included).
struct PictureDifference {
    bool sizeDiffers { false };
    int differingPixels { 0 }; // pixels with a channel apart by more than the tolerance
    int largestChannelDelta { 0 };
    int firstX { -1 }, firstY { -1 };
};

[[nodiscard]] PictureDifference ComparePictures(const Picture& actual, const Picture& expected, int channelTolerance);

} // namespace qx5
