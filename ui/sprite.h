#pragma once
// Textures made in code from RGBA pixels, and sprites: regions of a texture with nine-slice
// borders. The renderer uploads a texture on first use and again when its version changes.
#include "engine/math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qx5 {

class Texture {
public:
    // Pixels are RGBA, 8 bits a channel, rows from the top; width * height * 4 bytes.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    [[nodiscard]] static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    // A texture of one colour (for plain panels and tests).
    [[nodiscard]] static std::shared_ptr<Texture> Solid(int width, int height, Color color);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] std::span<const std::uint8_t> Pixels() const { return _rgba; }
    // Unique per texture in the process; the renderer keys its uploads by it.
    [[nodiscard]] std::uint64_t Id() const { return _id; }
    // Changes whenever the pixels change.
    [[nodiscard]] std::uint32_t Version() const { return _version; }
    void SetPixels(std::vector<std::uint8_t> rgba);

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    std::uint64_t _id;
    std::uint32_t _version { 1 };
};

// Nine-slice borders in texture pixels.
struct SpriteBorder {
    float left { 0 }, bottom { 0 }, right { 0 }, top { 0 };
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct SpriteDef {
    std::shared_ptr<const Texture> texture;
    // Region in texture pixels, (x, y) its top-left corner counted from the texture's top-left;
    // an empty region means the whole texture.
    Rect region {};
    SpriteBorder border {};
};

// A region of a texture; one texture pixel is one canvas unit at a pixels-per-unit multiplier of 1.
class Sprite {
public:
    explicit Sprite(SpriteDef def);
    [[nodiscard]] static std::shared_ptr<const Sprite> Make(SpriteDef def) { return std::make_shared<const Sprite>(std::move(def)); }

    [[nodiscard]] const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    [[nodiscard]] Rect Region() const { return _region; }
    [[nodiscard]] SpriteBorder Border() const { return _border; }
    // Region size, texture pixels.
    [[nodiscard]] Vector2 Size() const { return { _region.width, _region.height }; }

private:
    std::shared_ptr<const Texture> _texture;
    Rect _region;
    SpriteBorder _border;
};

} // namespace qx5
