#include "engine/core/image_file.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

std::string EncodePng(const Pixmap& picture) {
    if (picture.pixels.empty()) throw std::runtime_error("cannot encode a picture without pixels");

    // SDL has no read-only surface; saving does not write to it.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Pixel*>(picture.pixels.data()), picture.width, picture.height, 32,
            picture.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);

    std::string bytes;
    SDL_RWops stream{};
    stream.write = AppendToString;
    stream.seek = [](SDL_RWops*, Sint64, int) { return Sint64{-1}; };
    stream.hidden.unknown.data1 = &bytes;
    if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
        throw std::runtime_error(std::string("cannot encode a picture: ") + SDL_GetError());
    }
    return bytes;
}

}  // namespace engine
