#pragma once

#include <cstdint>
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

    struct Rows {
        int first = 0;
        int count = 0;
    };

    explicit Texture(Pixmap pixels, Filter filter = Filter::Mipmapped, Wrap wrap = Wrap::Clamp);

    const Pixmap& Pixels() const { return pixels; }
    Filter GetFilter() const { return filter; }
    Wrap GetWrap() const { return wrap; }

    /// The pixels, to change; they are sent again before the next draw.
    Pixmap& Edit();
    /// The same, with a promise to change only these rows, and not the size.
    Pixmap& Edit(Rows rows);

    /// Starts above 0 and grows with every edit.
    std::uint64_t Revision() const { return revision; }
    /// The band of rows that a copy made at an earlier revision lacks.
    Rows ChangedSince(std::uint64_t copied) const;
    /// The same as bands apart, top first, so that two small changes far apart cost no more to send than
    /// themselves. Bands closer than a few rows are joined.
    std::vector<Rows> ChangedBandsSince(std::uint64_t copied) const;

private:
    Pixmap pixels;
    Filter filter;
    Wrap wrap;
    std::uint64_t revision = 1;
    std::uint64_t wholeRevision = 1;          ///< The last edit that may have changed anything.
    std::vector<std::uint64_t> rowRevisions;  ///< Edits since then.
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
