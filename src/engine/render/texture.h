#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/pixmap.h"

namespace engine {

/// A picture to draw with. It holds nothing of GL: each renderer keeps its own copy, so scenes load and run
/// without a context, and a texture may outlive one.
class Texture {
public:
    enum class Filter { Mipmapped, Bilinear };
    enum class Wrap { Clamp, Repeat };

    /// Rows, or a rectangle of them: `columns` 0 is the whole width.
    struct Rows {
        int first = 0;
        int count = 0;
        int left = 0;
        int columns = 0;
    };

    explicit Texture(Pixmap pixels, Filter filter = Filter::Mipmapped, Wrap wrap = Wrap::Clamp);

    const Pixmap& Pixels() const { return pixels; }
    Filter GetFilter() const { return filter; }
    Wrap GetWrap() const { return wrap; }

    /// The pixels, to change; they are sent again before the next draw.
    Pixmap& Edit();
    /// The same, with a promise to change only these rows, or only these columns of them, and not the size.
    Pixmap& Edit(Rows rows);

    /// Starts above 0 and grows with every edit.
    std::uint64_t Revision() const { return revision; }
    /// The band of rows that a copy made at an earlier revision lacks.
    Rows ChangedSince(std::uint64_t copied) const;
    /// The same as bands apart, top first, so that two small changes far apart cost no more to send than
    /// themselves. Bands closer than a few rows are joined. A band is as narrow as the columns that the
    /// recent edits promised, and whole rows for a copy older than those.
    std::vector<Rows> ChangedBandsSince(std::uint64_t copied) const;

private:
    Pixmap pixels;
    Filter filter;
    Wrap wrap;
    std::uint64_t revision = 1;
    std::uint64_t wholeRevision = 1;          ///< The last edit that may have changed anything.
    std::vector<std::uint64_t> rowRevisions;  ///< Edits since then.
    struct RecentEdit {
        std::uint64_t revision;
        Rows rows;
    };
    /// The last few edits of rows, for their columns, oldest first; and the newest revision forgotten.
    std::deque<RecentEdit> recent;
    std::uint64_t forgotten = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
