/*
 * Converts pictures between encoded bytes and RGBA pixels in memory through SDL2_image. Decoding
 * wraps the caller's bytes in a read-only stream, loads a surface, converts it to one pixel layout
 * and copies the rows out. Encoding lays a surface over the caller's pixels and saves it through
 * VectorWriter, which appends the PNG to the result. Failures come back as ok false with a text.
 */
#include "image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace qx5 {

namespace {

// An SDL stream that appends what is written to a byte vector (SDL has no growable memory stream).
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // Ignores the offset and origin and reports the end of the bytes: writes only append, so there
    // is no position to move.
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return Sint64(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        // SDL passes an element size and a count: size 4 and count 2 append 8 bytes, and 2 is
        // returned.
        bytes->insert(bytes->end(), begin, begin + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes)
{
    ImageDecodeResult result;
    if (bytes.empty()) {
        result.error = "Expected picture bytes, got an empty body";
        return result;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands the stream to the loader, which closes it on success and on failure.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        result.error = std::string("Expected a PNG or JPEG picture: ") + IMG_GetError();
        return result;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        result.error = std::string("Could not convert the picture to RGBA: ") + SDL_GetError();
        return result;
    }
    result.image.width = rgba->w;
    result.image.height = rgba->h;
    result.image.rgba.resize(std::size_t(rgba->w) * std::size_t(rgba->h) * 4);
    // Rows are copied one by one since pitch, the bytes from row to row, may exceed width * 4
    // through padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&result.image.rgba[std::size_t(y) * std::size_t(rgba->w) * 4],
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch, std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    result.ok = true;
    return result;
}

PngEncodeResult EncodePng(const RgbaImage& image)
{
    PngEncodeResult result;
    // A 2x3 picture must carry exactly 24 bytes; with fewer, the encoder would read past the end
    // of the buffer.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        result.error = "Expected " + std::to_string(image.width) + "x" + std::to_string(image.height)
            + " RGBA pixels, got " + std::to_string(image.rgba.size()) + " bytes";
        return result;
    }
    // The surface borrows the pixels without copying, so image must outlive it; freeing the
    // surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
        image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = surface ? VectorWriter(result.bytes) : nullptr;
    if (!stream) {
        result.error = std::string("Could not prepare the PNG encoder: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return result;
    }
    result.ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
    if (!result.ok)
        result.error = std::string("Could not encode the picture as PNG: ") + IMG_GetError();
    SDL_FreeSurface(surface);
    return result;
}

} // namespace qx5
