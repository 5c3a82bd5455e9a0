#include "engine/render/gl/texture_cache.h"

namespace engine {
namespace {

/// Filtering straight alpha would bleed the colour of invisible pixels into the edges.
std::vector<Pixel> Premultiplied(const Pixmap& picture, Texture::Rows rows) {
    const auto source =
        std::span(picture.pixels).subspan(rows.first * picture.width, rows.count * picture.width);
    std::vector<Pixel> result(source.begin(), source.end());
    for (Pixel& pixel : result) {
        const auto scaled = [&](int channel) {
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
    return result;
}

void Send(const Texture& texture, Texture::Rows rows) {
    const Pixmap& picture = texture.Pixels();
    const std::vector<Pixel> pixels = Premultiplied(picture, rows);
    if (rows.count == picture.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            texture.GetFilter() == Texture::Filter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        const GLint wrap = texture.GetWrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, picture.width, rows.count, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
}

}  // namespace

void TextureCache::Bind(const TexturePtr& texture) {
    Copy& copy = copies[texture];
    copy.object.Bind();
    if (copy.revision == texture->Revision()) return;

    for (const Texture::Rows& band : texture->ChangedBandsSince(copy.revision)) Send(*texture, band);
    if (texture->GetFilter() == Texture::Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    copy.revision = texture->Revision();
    ++sent;
}

void TextureCache::Sweep() {
    std::erase_if(copies, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace engine
