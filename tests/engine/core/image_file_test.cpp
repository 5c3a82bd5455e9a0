/*
 * Sends a small generated picture through the PNG and JPEG encoders and back through
 * DecodePicture, then feeds the decoder damaged and oversized files. Every refusal has to be a
 * runtime_error.
 */
#include "engine/core/image_file.h"

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/c_handle.h"
#include "engine/core/files.h"
#include "engine/core/math.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

Pixmap Pattern() {
    Pixmap picture(64, 48);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Vec2 at = Vec2(x, y) / 64.0f;
            // Alpha varies with x, so lost or premultiplied alpha would show in the comparison.
            picture.At(x, y) = ToPixel({at.x, at.y, 0.5f, at.x});
        }
    }
    return picture;
}

std::string JpegOf(Pixmap picture) {
    // The surface uses these pixels without copying them, so the picture has to outlive it.
    const CHandle<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.pixels.data(), picture.width, picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    const test::TempDir folder;
    IMG_SaveJPG(surface.get(), (folder / "a.jpg").c_str(), 95);
    return ReadFile(folder / "a.jpg").value_or("");
}

TEST(ImageFile, DecodesPngExactlyAndJpegClosely) {
    const Pixmap original = Pattern();
    EXPECT_EQ(DecodePicture(EncodePng(original)).pixels, original.pixels);

    Pixel opaque = original.At(10, 40);
    opaque.a = 255;
    // Without an alpha channel the colours stay as they were and alpha reads as 255.
    EXPECT_EQ(DecodePicture(EncodePng(original, PngChannels::Rgb)).At(10, 40), opaque);

    const Pixel lossy = DecodePicture(JpegOf(original)).At(10, 40);
    EXPECT_NEAR(lossy.r, opaque.r, 4);
    EXPECT_NEAR(lossy.g, opaque.g, 4);
    EXPECT_EQ(lossy.a, 255);
}

TEST(ImageFile, RefusesForeignCutAndOversizedFiles) {
    EXPECT_THROW(DecodePicture("GIF89a"), std::runtime_error);
    for (const std::string& file : {EncodePng(Pattern()), JpegOf(Pattern())}) {
        // The last length lacks only 30 bytes: a nearly whole picture is refused too.
        for (const std::size_t length : {std::size_t{0}, std::size_t{9}, file.size() / 2, file.size() - 30}) {
            EXPECT_THROW(DecodePicture(file.substr(0, length)), std::runtime_error) << length;
        }
        // Both limits are just missed: the width is 64, and 64 * 48 makes 3072 pixels.
        EXPECT_THROW(DecodePicture(file, {.side = 63}), std::runtime_error);
        EXPECT_THROW(DecodePicture(file, {.pixels = 3000}), std::runtime_error);
    }

    // Only the header tells of the size, so this reason shows that nothing was decoded.
    const std::string bomb = EncodePng(Pattern()).replace(16, 8, "\0\0\x30\0\0\0\x30\0"sv);
    EXPECT_THAT([&] { DecodePicture(bomb); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("12288 x 12288 is too large")));
}

TEST(ImageFile, EncodesAWholePngWithAlpha) {
    const std::string png = EncodePng(Pixmap(3, 2, {10, 20, 30, 40}));
    EXPECT_TRUE(png.starts_with("\x89PNG"));
    EXPECT_EQ(png.substr(12, 14), "IHDR\0\0\0\3\0\0\0\2\x08\x06"sv);  // 3 x 2, 8 bits, RGBA.
    // The file ends with this name and a checksum of four bytes each.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_THROW(EncodePng({}), std::runtime_error);
}

}  // namespace
}  // namespace engine
