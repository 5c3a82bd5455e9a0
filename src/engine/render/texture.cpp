/*
 * Counts edits to a picture, so that a copy made at some revision can learn which parts it lacks.
 * Each edit raises one counter and stamps the whole picture or the touched rows with it; the two
 * queries compare those stamps with the copy's revision. Columns are kept just for the newest
 * edits, so an older copy gets bands of full width.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(Pixmap pixels, Filter filter, Wrap wrap)
    : pixels(std::move(pixels)), filter(filter), wrap(wrap) {}

namespace {

/// Edits whose columns are remembered: a few frames of a brush's preview.
constexpr std::size_t kRecentEdits = 64;
/// Sending a band has a cost of its own, so nearby ones go as one.
constexpr int kJoinedGap = 8;

}  // namespace

Pixmap& Texture::Edit() {
    wholeRevision = ++revision;
    rowRevisions.clear();
    recent.clear();
    forgotten = revision;
    return pixels;
}

Pixmap& Texture::Edit(Rows rows) {
    // After a whole edit the list is empty. The rows it gains here start at 0, below any real
    // revision, so they count as unchanged.
    rowRevisions.resize(pixels.height);
    std::fill_n(rowRevisions.begin() + rows.first, rows.count, ++revision);
    if (rows.columns <= 0 || rows.left < 0 || rows.left + rows.columns > pixels.width)
        rows = {rows.first, rows.count, 0, pixels.width};
    recent.push_back({revision, rows});
    if (recent.size() > kRecentEdits) {
        // The dropped edit's revision becomes the limit: a copy at or past it lacks only edits
        // that are still in the queue.
        forgotten = recent.front().revision;
        recent.pop_front();
    }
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
    if (copied < wholeRevision) return {{0, pixels.height, 0, pixels.width}};

    std::vector<Rows> bands;
    if (copied >= forgotten) {
        // Every edit that the copy lacks is remembered with its columns.
        for (const RecentEdit& edit : recent) {
            if (edit.revision > copied) bands.push_back(edit.rows);
        }
        std::ranges::sort(bands, {}, &Rows::first);
        std::vector<Rows> joined;
        for (const Rows& band : bands) {
            // The bands are sorted by first row, so comparing with the last one is enough; an
            // overlap gives a negative gap. After rows 0 to 9, a band at row 17 has a gap of 7 and
            // joins, while one at row 18 has 8 and stays apart.
            if (!joined.empty() && band.first - (joined.back().first + joined.back().count) < kJoinedGap) {
                Rows& last = joined.back();
                const int right = std::max(last.left + last.columns, band.left + band.columns);
                last.count = std::max(last.first + last.count, band.first + band.count) - last.first;
                last.left = std::min(last.left, band.left);
                last.columns = right - last.left;
            } else {
                joined.push_back(band);
            }
        }
        return joined;
    }
    for (int row = 0; row < std::ssize(rowRevisions); ++row) {
        if (rowRevisions[row] <= copied) continue;
        if (!bands.empty() && row - (bands.back().first + bands.back().count) < kJoinedGap) {
            bands.back().count = row - bands.back().first + 1;
        } else {
            bands.push_back({row, 1, 0, pixels.width});
        }
    }
    return bands;
}

}  // namespace engine
