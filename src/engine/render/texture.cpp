#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(Pixmap pixels, Filter filter, Wrap wrap)
    : pixels(std::move(pixels)), filter(filter), wrap(wrap) {}

Pixmap& Texture::Edit() {
    wholeRevision = ++revision;
    rowRevisions.clear();
    return pixels;
}

Pixmap& Texture::Edit(Rows rows) {
    rowRevisions.resize(pixels.height);
    std::fill_n(rowRevisions.begin() + rows.first, rows.count, ++revision);
    return pixels;
}

Texture::Rows Texture::ChangedSince(std::uint64_t copied) const {
    if (copied < wholeRevision) return {0, pixels.height};

    Rows band;
    for (int row = 0; row < std::ssize(rowRevisions); ++row) {
        if (rowRevisions[row] <= copied) continue;
        if (band.count == 0) band.first = row;
        band.count = row - band.first + 1;
    }
    return band;
}

}  // namespace engine
