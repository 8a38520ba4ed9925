/*
 * Holds pixel buffers whose size is checked on creation and on replacement, and sprites that point
 * at a region of one. Each texture takes a fresh id, and replacing its pixels raises the version.
 */
#include "ui/sprite.h"

#include "engine/failure.h"

#include <atomic>
#include <cmath>
#include <string>

namespace qx5 {

namespace {
std::atomic<std::uint64_t> gNextTextureId { 1 };

void CheckPixelCount(int width, int height, std::size_t bytes)
{
    // The signs are tested first, since a negative size cast to size_t would wrap to a huge
    // number. A 2 x 3 texture needs 24 bytes.
    if (width < 0 || height < 0 || bytes != std::size_t(width) * std::size_t(height) * 4)
        throw EngineFailure("a " + std::to_string(width) + " x " + std::to_string(height) + " RGBA texture needs "
            + std::to_string(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4) + " bytes, got " + std::to_string(bytes));
}
} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width)
    , _height(height)
    , _rgba(std::move(rgba))
    , _id(gNextTextureId++)
{
    // The check reads the member because the parameter has already been moved from.
    CheckPixelCount(width, height, _rgba.size());
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba)
{
    return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.end()));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color)
{
    // Rounds to the nearest step: 0.5 * 255 is 127.5 and becomes 128.
    auto channel = [](float v) { return std::uint8_t(std::lround(Clamp01(v) * 255)); };
    std::vector<std::uint8_t> pixels(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = channel(color.r);
        pixels[i + 1] = channel(color.g);
        pixels[i + 2] = channel(color.b);
        pixels[i + 3] = channel(color.a);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba)
{
    // Checked before anything changes, so a failed call keeps the old pixels and version.
    CheckPixelCount(_width, _height, rgba.size());
    _rgba = std::move(rgba);
    ++_version;
}

Sprite::Sprite(SpriteDef def)
    : _texture(std::move(def.texture))
    , _region(def.region)
    , _border(def.border)
{
    // Without a texture an empty region stays as given.
    if (_texture && _region.width <= 0 && _region.height <= 0)
        _region = { 0, 0, float(_texture->Width()), float(_texture->Height()) };
}

} // namespace qx5
