#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/pixmap.h"

// Picture files and scaling. All of it is slow for large pictures, and safe on a worker.
namespace engine {

enum class PngChannels { Rgba, Rgb };

/// The bytes of a PNG file. Throws `std::runtime_error` for a picture without pixels.
std::string EncodePng(const Pixmap& picture, PngChannels channels = PngChannels::Rgba);

/// The most that a file may make the game allocate. The defaults admit a camera's photos and panoramas.
struct PictureLimits {
    int side = 32768;
    std::size_t pixels = 64'000'000;
};

/// The picture in a PNG or JPEG file. Throws `std::runtime_error` for any other bytes, for a damaged file,
/// and, before decoding it, for one beyond the limits.
Pixmap DecodePicture(std::string_view bytes, const PictureLimits& limits = {});

/// Stretched to that size, filtered in linear light. Neither size may be empty.
Pixmap Resized(const Pixmap& picture, int width, int height);

}  // namespace engine
