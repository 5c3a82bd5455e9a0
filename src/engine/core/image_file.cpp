/*
 * Converts between picture files and RGBA pixels in memory, and scales those pixels. SDL_image
 * works on streams here that never touch a disk: `AppendToString` collects what the encoder
 * writes, and `Source` feeds the decoder. Decoding checks the signature, then the dimensions in
 * the header, and only then lets the codec allocate the picture. Failures go through `Fail`, which
 * throws.
 */
#include "engine/core/image_file.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_resize.h>

#include <climits>
#include <mutex>
#include <stdexcept>

#include "engine/core/c_handle.h"

namespace engine {
namespace {

using Surface = CHandle<SDL_Surface, SDL_FreeSurface>;

// Four channels of one byte each, so it serves both as SDL's bytes per pixel and as the resizer's
// channel count.
constexpr int kPixelBytes = sizeof(Pixel);
constexpr int kAlphaChannel = 3;
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";

// The default reason is evaluated at each call, so it is SDL's latest error at that moment.
[[noreturn]] void Fail(std::string_view action, std::string_view reason = SDL_GetError()) {
    throw std::runtime_error(fmt::format("cannot {} a picture: {}", action, reason));
}

/// The library would start each codec at its first use, which two threads must not do at once.
void StartCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

/// SDL has no read-only surface, so it is up to the caller not to write to a constant picture.
Surface ViewOf(const Pixmap& picture) {
    // The surface borrows the pixels without copying them, so the picture must outlive it and its
    // vector must not reallocate meanwhile.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.pixels.data()),
                                                      picture.width, picture.height, kPixelBytes * CHAR_BIT,
                                                      picture.width * kPixelBytes, SDL_PIXELFORMAT_RGBA32));
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; anything less than `count` would mean a
    // failed write.
    return count;
}

/// Bytes to decode. It notes a read past their end, because the JPEG decoder would finish a file that is cut
/// short in grey, and report success.
struct Source : SDL_RWops {
    explicit Source(std::string_view bytes) : SDL_RWops{}, bytes(bytes) {
        read = [](SDL_RWops* stream, void* out, std::size_t itemSize, std::size_t count) {
            auto& self = *static_cast<Source*>(stream);
            // Only a read that starts at the end counts as running out. With 10 bytes left, a
            // request for 16 gets 10 and sets nothing; the next request sets the flag.
            self.ranOut |= self.position == self.bytes.size();
            const std::size_t copied =
                self.bytes.copy(static_cast<char*>(out), itemSize * count, self.position);
            self.position += copied;
            // The result is in whole items: 10 bytes copied for items of 4 count as 2. The `max`
            // avoids dividing by an item size of zero.
            return copied / std::max<std::size_t>(itemSize, 1);
        };
        seek = [](SDL_RWops* stream, Sint64 offset, int whence) {
            auto& self = *static_cast<Source*>(stream);
            const Sint64 end = std::ssize(self.bytes);
            if (whence != RW_SEEK_SET)
                offset += whence == RW_SEEK_END ? end : static_cast<Sint64>(self.position);
            // A seek beyond either end stops at that end instead of failing.
            self.position = std::clamp<Sint64>(offset, 0, end);
            return static_cast<Sint64>(self.position);
        };
    }

    std::string_view bytes;
    std::size_t position = 0;
    bool ranOut = false;
};

/// SDL cannot tell a picture's size without decoding it.
void CheckSize(std::string_view bytes, const PictureLimits& limits) {
    int width = 0;
    int height = 0;
    // stb_image takes the length as an int, so a longer file is offered only up to `INT_MAX`
    // bytes.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), length, &width, &height,
                               nullptr)) {
        Fail("decode", "its header is damaged");
    }
    // The product is computed as `std::size_t` so that it cannot overflow an int. By default 32768
    // x 2000 passes the side limit, but its 65,536,000 pixels are too many.
    if (std::max(width, height) > limits.side || static_cast<std::size_t>(width) * height > limits.pixels) {
        Fail("decode", fmt::format("{} x {} is too large", width, height));
    }
}

}  // namespace

std::string EncodePng(const Pixmap& picture, PngChannels channels) {
    if (picture.pixels.empty()) Fail("encode", "it has no pixels");
    StartCodecs();
    Surface surface = ViewOf(picture);
    if (surface && channels == PngChannels::Rgb) {
        // The conversion makes a surface of its own, without alpha. If it fails the handle becomes
        // null, which is caught before saving.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    }

    std::string bytes;
    SDL_RWops stream{};
    stream.write = AppendToString;
    // The string only grows at its end, so every attempt to reposition the stream is refused.
    stream.seek = [](SDL_RWops*, Sint64, int) { return Sint64{-1}; };
    stream.hidden.unknown.data1 = &bytes;
    // The 0 tells SDL_image not to close the stream, which lives on the stack and has no close
    // function.
    if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) Fail("encode");
    return bytes;
}

Pixmap DecodePicture(std::string_view bytes, const PictureLimits& limits) {
    const bool isPng = bytes.starts_with(kPngSignature);
    if (!isPng && !bytes.starts_with(kJpegSignature)) Fail("decode", "it is neither PNG nor JPEG");
    CheckSize(bytes, limits);

    StartCodecs();
    Source source(bytes);
    const Surface decoded(isPng ? IMG_LoadPNG_RW(&source) : IMG_LoadJPG_RW(&source));
    // This comes before the null check, so a truncated file is reported as such whether or not the
    // decoder produced a surface.
    if (source.ranOut) Fail("decode", "it is cut short");
    if (!decoded) Fail("decode");

    Pixmap picture(decoded->w, decoded->h);
    // Without this, a surface with alpha would be blended onto the empty pixels instead of copied.
    // The blit also converts whatever format the codec chose to RGBA.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(decoded.get(), nullptr, ViewOf(picture).get(), nullptr) != 0) Fail("decode");
    return picture;
}

Pixmap Resized(const Pixmap& picture, int width, int height) {
    if (picture.pixels.empty() || width <= 0 || height <= 0) Fail("resize", "it has no pixels");
    if (picture.width == width && picture.height == height) return picture;

    Pixmap result(width, height);
    // A stride of 0 means rows without padding, as `Pixmap` stores them. Naming the alpha channel
    // makes the filter weight colours by alpha, so transparent pixels do not bleed into their
    // neighbours.
    if (!stbir_resize_uint8_srgb(reinterpret_cast<const unsigned char*>(picture.pixels.data()), picture.width,
                                 picture.height, 0, reinterpret_cast<unsigned char*>(result.pixels.data()),
                                 width, height, 0, kPixelBytes, kAlphaChannel, 0)) {
        Fail("resize", "out of memory");
    }
    return result;
}

}  // namespace engine
