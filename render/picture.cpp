/*
 * Moves pictures between memory and PNG files through SDL surfaces and compares two pictures pixel
 * by pixel. Saving wraps the caller's pixels without copying them, while loading converts to RGBA
 * and copies rows into an owned vector. Failures come back as false or an empty picture, with the
 * error text filled in.
 */
#include "picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qx5 {

bool SavePng(const Picture& picture, const std::filesystem::path& file, std::string& error)
{
    // The surface borrows the picture's memory, so the picture must outlive it; SDL_FreeSurface
    // leaves borrowed pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(picture.pixels.data()),
        picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = "could not wrap the picture for \"" + file.string() + "\": " + SDL_GetError();
        return false;
    }
    bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved)
        error = "could not write \"" + file.string() + "\": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

Picture LoadPng(const std::filesystem::path& file, std::string& error)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "could not read \"" + file.string() + "\": " + IMG_GetError();
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "could not convert \"" + file.string() + "\": " + SDL_GetError();
        return {};
    }
    Picture picture { .width = rgba->w, .height = rgba->h, .pixels = {} };
    picture.pixels.resize(std::size_t(rgba->w) * std::size_t(rgba->h));
    // Rows are copied one at a time because a surface's pitch may exceed width * 4, while the
    // vector is tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&picture.pixels[std::size_t(y) * std::size_t(rgba->w)],
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

PictureDifference ComparePictures(const Picture& actual, const Picture& expected, int channelTolerance)
{
    PictureDifference result;
    if (actual.width != expected.width || actual.height != expected.height) {
        result.sizeDiffers = true;
        return result;
    }
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const Rgba8 a = actual.pixels[i], e = expected.pixels[i];
        // The subtractions happen in int, so 10 - 250 gives -240 and a delta of 240, not a wrapped
        // byte.
        int delta = std::max({ std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a) });
        result.largestChannelDelta = std::max(result.largestChannelDelta, delta);
        if (delta <= channelTolerance)
            continue;
        // Only the first pixel over the tolerance sets the position: at width 100, index 250 gives
        // (50, 2).
        if (result.differingPixels++ == 0) {
            result.firstX = int(i % std::size_t(actual.width));
            result.firstY = int(i / std::size_t(actual.width));
        }
    }
    return result;
}

} // namespace qx5
