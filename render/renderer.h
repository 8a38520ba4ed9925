#pragma once
// The one drawing path: an SDL_Renderer over one of two targets.
//   window  - SDL's accelerated renderer on the window (vsync on request);
//   memory  - SDL's software renderer into an RGBA surface, for screenshots and tests. It needs
//             no display, and it draws the same pixels on every run.
// Positions handed to the renderer are screen pixels with the origin at the bottom-left
// (y up), as the UI and input use them; the conversion to SDL's top-left origin happens here.
#include "picture.h"
#include "text_cache.h"

#include "engine/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_FPoint;

namespace qx5 {

enum class VSync { Off, On };

// Pixels made in code, uploaded once per renderer. `id` identifies the pixels (unique in the
// process, as ui's Texture::Id); a new `version` uploads them again.
struct TextureSource {
    std::uint64_t id { 0 };
    std::uint64_t version { 0 };
    int widthPx { 0 };
    int heightPx { 0 };
    std::span<const Rgba8> pixels; // widthPx x heightPx, row 0 at the top
};

class Renderer {
public:
    [[nodiscard]] static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, VSync vsync, std::string& error);
    [[nodiscard]] static std::unique_ptr<Renderer> InMemory(int widthPx, int heightPx, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] SDL_Renderer* Sdl() const { return _renderer; }
    [[nodiscard]] bool InMemoryTarget() const { return _surface != nullptr; }
    // Size of what is drawn into, pixels (the window's drawable size, or the surface's).
    [[nodiscard]] int WidthPx() const;
    [[nodiscard]] int HeightPx() const;

    void Clear(Color color);
    // Shows the frame (window target); the memory target keeps it for ReadPixels.
    void Present();
    [[nodiscard]] Picture ReadPixels() const;
    [[nodiscard]] bool SavePng(const std::filesystem::path& file, std::string& error) const;

    // Screen pixels (origin bottom-left) to the target's (origin top-left).
    [[nodiscard]] SDL_FRect ToTarget(const Rect& screenRect) const;
    [[nodiscard]] SDL_FPoint ToTarget(Vector2 screenPoint) const;
    // Limits drawing to a screen rect; none draws everywhere.
    void SetClip(std::optional<Rect> screenRect);
    [[nodiscard]] std::optional<Rect> Clip() const { return _clip; }

    // The texture of pixels made in code: uploaded on first use and when the version changes.
    [[nodiscard]] SDL_Texture* Texture(const TextureSource& source);
    // The pixels with a colour multiplied in at upload. Software blending with a texture's
    // alpha modulation takes SDL's slow generic path (four times slower), so colours that stay
    // the same from frame to frame with alpha below one, as shadows and outlines are, are
    // baked in; drawing the result needs no colour or alpha modulation.
    [[nodiscard]] SDL_Texture* TintedTexture(const TextureSource& source, Color tint);
    // Drops the texture of pixels that are gone.
    void ForgetTexture(std::uint64_t id);
    [[nodiscard]] std::size_t TextureUploads() const { return _textureUploads; }

    [[nodiscard]] TextCache& Text() { return *_text; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);

    struct CachedTexture {
        SDL_Texture* texture { nullptr };
        std::uint64_t version { 0 };
    };
    // Id and baked tint (RGBA8 packed; 0xFFFFFFFF for none).
    struct TextureKey {
        std::uint64_t id;
        std::uint32_t tint;
        bool operator==(const TextureKey&) const = default;
    };
    struct TextureKeyHash {
        std::size_t operator()(const TextureKey& key) const noexcept { return std::size_t(key.id * 0x9E3779B97F4A7C15ull) ^ key.tint; }
    };

    SDL_Texture* Upload(const TextureSource& source, std::uint32_t tint);

    SDL_Renderer* _renderer { nullptr };
    SDL_Surface* _surface { nullptr }; // the memory target; none for a window
    std::optional<Rect> _clip;
    std::unordered_map<TextureKey, CachedTexture, TextureKeyHash> _textures;
    std::size_t _textureUploads { 0 };
    std::vector<Rgba8> _conversion; // scratch for uploads
    std::unique_ptr<TextCache> _text;
};

} // namespace qx5
