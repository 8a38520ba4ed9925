/*
 * Draws through one SDL_Renderer onto a window or a memory surface, and keeps the textures made
 * from pixels in code. A factory creates the SDL objects and hands them to the private
 * constructor, so a Renderer is built only around an SDL renderer that was created. A frame runs
 * from Clear through clipped draws, in y-up coordinates flipped by ToTarget, to Present. Texture
 * and TintedTexture share one cache, keyed by id and tint, which Upload fills and refreshes when a
 * version changes.
 */
#include "renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>

namespace qx5 {
namespace {

constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr std::uint32_t kNoTint = 0xFFFFFFFF;

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 Channel(float value) { return Uint8(std::lround(Clamp01(value) * 255.0f)); }

} // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, VSync vsync, std::string& error)
{
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync == VSync::On ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) // no GPU: the same drawing in software on the window
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("could not create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // No surface marks a window target, which is what Present and InMemoryTarget go by.
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::InMemory(int widthPx, int heightPx, std::string& error)
{
    if (widthPx < 1 || heightPx < 1) {
        error = "expected a picture size of at least 1x1, got " + std::to_string(widthPx) + "x" + std::to_string(heightPx);
        return nullptr;
    }
    // ARGB8888 is the layout SDL's fast blending blitters are written for; pictures are
    // converted to RGBA when read back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, kTargetFormat);
    if (!surface) {
        error = std::string("could not allocate the picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("could not create the software renderer: ") + SDL_GetError();
        // The Renderer that would own the surface does not exist yet, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer), _surface(surface)
{
    // SDL's draw blend mode starts as none, which would make translucent fills overwrite what lies
    // below.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _text = std::make_unique<TextCache>(TextCacheDef { .renderer = _renderer });
}

Renderer::~Renderer()
{
    // As a member it would otherwise be destroyed after this body, when SDL_DestroyRenderer has
    // already freed the textures.
    _text.reset(); // its textures belong to the renderer
    for (auto& [key, cached] : _textures)
        SDL_DestroyTexture(cached.texture);
    SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
}

int Renderer::WidthPx() const
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return width;
}

int Renderer::HeightPx() const
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return height;
}

void Renderer::Clear(Color color)
{
    SetClip(std::nullopt);
    SDL_SetRenderDrawColor(_renderer, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderClear(_renderer);
}

void Renderer::Present()
{
    // The memory target has nothing to show; flushing makes SDL carry out its queued commands on
    // the surface.
    if (_surface)
        SDL_RenderFlush(_renderer);
    else
        SDL_RenderPresent(_renderer);
}

Picture Renderer::ReadPixels() const
{
    Picture picture { .width = WidthPx(), .height = HeightPx(), .pixels = {} };
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    SDL_RenderFlush(_renderer);
    SDL_Rect all { 0, 0, picture.width, picture.height };
    // SDL converts to RGBA while reading; on failure the picture comes back empty, which SavePng
    // takes as the error.
    if (SDL_RenderReadPixels(_renderer, &all, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.width * 4) != 0)
        return {};
    return picture;
}

bool Renderer::SavePng(const std::filesystem::path& file, std::string& error) const
{
    Picture picture = ReadPixels();
    if (picture.Empty()) {
        error = std::string("could not read the frame back: ") + SDL_GetError();
        return false;
    }
    // Qualified because the member's name hides the free function here.
    return qx5::SavePng(picture, file, error);
}

SDL_FRect Renderer::ToTarget(const Rect& r) const
{
    // SDL wants the top edge: in a target 720 high, y 100 with height 50 becomes 720 - 100 - 50 =
    // 570.
    return { r.x, float(HeightPx()) - r.y - r.height, r.width, r.height };
}

SDL_FPoint Renderer::ToTarget(Vector2 p) const { return { p.x, float(HeightPx()) - p.y }; }

void Renderer::SetClip(std::optional<Rect> screenRect)
{
    _clip = screenRect;
    if (!screenRect) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Whole pixels that the rect covers at least half of, as the UI's masks expect.
    SDL_FRect f = ToTarget(*screenRect);
    // Edges are rounded, not the size, so rects that share an edge stay adjacent: x 10.4 and width
    // 5.2 give 10 to 16.
    int x0 = int(std::lround(f.x)), y0 = int(std::lround(f.y));
    int x1 = int(std::lround(f.x + f.w)), y1 = int(std::lround(f.y + f.h));
    SDL_Rect clip { x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0) };
    // SDL treats an empty clip rect as no clip at all; clip to a pixel outside instead.
    if (clip.w == 0 || clip.h == 0)
        clip = { -2, -2, 1, 1 };
    SDL_RenderSetClipRect(_renderer, &clip);
}

SDL_Texture* Renderer::Texture(const TextureSource& source) { return Upload(source, kNoTint); }

SDL_Texture* Renderer::TintedTexture(const TextureSource& source, Color tint)
{
    // Colours that round to the same bytes share a texture, and opaque white packs to kNoTint, so
    // it shares the untinted one.
    std::uint32_t packed = std::uint32_t(Channel(tint.r)) << 24 | std::uint32_t(Channel(tint.g)) << 16
        | std::uint32_t(Channel(tint.b)) << 8 | Channel(tint.a);
    return Upload(source, packed);
}

SDL_Texture* Renderer::Upload(const TextureSource& source, std::uint32_t tint)
{
    // The look-up adds an empty entry on first use; a failed creation leaves its texture null, so
    // the next call tries again.
    auto& cached = _textures[TextureKey { source.id, tint }];
    if (cached.texture && cached.version == source.version)
        return cached.texture;
    if (cached.texture)
        SDL_DestroyTexture(cached.texture);
    // Cleared before the checks, so an early return cannot leave a destroyed texture in the cache.
    cached = {};
    if (source.widthPx < 1 || source.heightPx < 1
        || source.pixels.size() < std::size_t(source.widthPx) * std::size_t(source.heightPx))
        return nullptr;
    cached.texture = SDL_CreateTexture(_renderer, kTargetFormat, SDL_TEXTUREACCESS_STATIC, source.widthPx, source.heightPx);
    if (!cached.texture)
        return nullptr;
    _conversion.assign(source.pixels.begin(), source.pixels.end());
    if (tint != kNoTint) {
        const std::uint32_t factor[4] = { tint >> 24, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF };
        // Adding 127 rounds the division to nearest: 200 * 128 + 127 is 25727, which gives 100,
        // and a factor of 255 leaves the channel unchanged.
        for (Rgba8& p : _conversion)
            p = { Uint8((p.r * factor[0] + 127) / 255), Uint8((p.g * factor[1] + 127) / 255),
                Uint8((p.b * factor[2] + 127) / 255), Uint8((p.a * factor[3] + 127) / 255) };
    }
    // Stored in the target's layout, so drawing it needs no conversion per pixel.
    SDL_ConvertPixels(source.widthPx, source.heightPx, SDL_PIXELFORMAT_RGBA32, _conversion.data(), source.widthPx * 4,
        kTargetFormat, _conversion.data(), source.widthPx * 4);
    SDL_UpdateTexture(cached.texture, nullptr, _conversion.data(), source.widthPx * 4);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    cached.version = source.version;
    ++_textureUploads;
    return cached.texture;
}

void Renderer::ForgetTexture(std::uint64_t id)
{
    // One id can have several entries, one per tint, so the whole map is searched.
    std::erase_if(_textures, [&](auto& entry) {
        if (entry.first.id != id)
            return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace qx5
