#include "engine/core/image_file.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(ImageFile, EncodesAWholePngWithAlpha) {
    const std::string png = EncodePng(Pixmap(3, 2, {10, 20, 30, 40}));
    EXPECT_TRUE(png.starts_with("\x89PNG"));
    EXPECT_EQ(png.substr(12, 14), "IHDR\0\0\0\3\0\0\0\2\x08\x06"sv);  // 3 x 2, 8 bits, RGBA.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    EXPECT_THROW(EncodePng({}), std::runtime_error);
}

}  // namespace
}  // namespace engine
