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

std::vector<Texture::Rows> Texture::ChangedBandsSince(std::uint64_t copied) const {
    // Sending a band has a cost of its own, so nearby ones go as one.
    constexpr int kJoinedGap = 8;
    if (copied < wholeRevision) return {{0, pixels.height}};

    std::vector<Rows> bands;
    for (int row = 0; row < std::ssize(rowRevisions); ++row) {
        if (rowRevisions[row] <= copied) continue;
        if (!bands.empty() && row - (bands.back().first + bands.back().count) < kJoinedGap) {
            bands.back().count = row - bands.back().first + 1;
        } else {
            bands.push_back({row, 1});
        }
    }
    return bands;
}

}  // namespace engine
