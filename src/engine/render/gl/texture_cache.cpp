#include "engine/render/gl/texture_cache.h"

namespace engine {
namespace {

/// Filtering straight alpha would bleed the colour of invisible pixels into the edges. Into `result`, whose
/// memory is kept from one band to the next, since a brush's preview sends bands every frame.
void Premultiply(const Pixmap& picture, Texture::Rows rows, std::vector<Pixel>& result) {
    result.clear();
    for (int row = rows.first; row < rows.first + rows.count; ++row) {
        const auto source = std::span(picture.pixels).subspan(row * picture.width + rows.left, rows.columns);
        result.insert(result.end(), source.begin(), source.end());
    }
    for (Pixel& pixel : result) {
        const auto scaled = [&](int channel) {
            return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
        };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
}

void Send(const Texture& texture, Texture::Rows rows, std::vector<Pixel>& pixels) {
    const Pixmap& picture = texture.Pixels();
    if (rows.columns <= 0) rows = {rows.first, rows.count, 0, picture.width};
    Premultiply(picture, rows, pixels);
    if (rows.count == picture.height && rows.columns == picture.width) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            texture.GetFilter() == Texture::Filter::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        const GLint wrap = texture.GetWrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, rows.left, rows.first, rows.columns, rows.count, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
}

}  // namespace

void TextureCache::Bind(const TexturePtr& texture) {
    Copy& copy = copies[texture];
    copy.object.Bind();
    if (copy.revision == texture->Revision()) return;

    for (const Texture::Rows& band : texture->ChangedBandsSince(copy.revision)) Send(*texture, band, staging);
    // The memory of a large picture is not held on to once it is sent.
    if (staging.capacity() > kKeptStaging) staging = {};
    if (texture->GetFilter() == Texture::Filter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    copy.revision = texture->Revision();
    ++sent;
}

void TextureCache::Sweep() {
    std::erase_if(copies, [](const auto& entry) { return entry.first.expired(); });
}

}  // namespace engine
