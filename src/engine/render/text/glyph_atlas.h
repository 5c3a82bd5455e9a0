#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/render/text/typeface.h"
#include "engine/render/texture.h"

namespace engine {

/// Rasterised glyphs, packed into a bounded number of textures. When all are full, the oldest page is let go
/// and never overwritten, so whatever already refers to it still draws correctly.
class GlyphAtlas {
public:
    static constexpr float kLargestEm = 768;  ///< Pixels; any glyph of this size fits a page.

    struct Entry {
        TexturePtr page;  ///< Null for a glyph without ink.
        Rect quad;        ///< Pixels from the glyph's origin.
        Rect uv;          ///< At the quad's corners.
    };

    GlyphAtlas();

    /// Rasterises the glyph if it is new. The entry lasts until the next call.
    const Entry& Find(const Typeface& face, const GlyphRequest& request);

    const TexturePtr& NewestPage() const { return pages.back(); }
    /// A solid white spot that every page has.
    static Vec2 WhiteUv();

private:
    using Key = std::pair<const Typeface*, GlyphRequest>;

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    /// A row of glyphs of about the same height.
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    Entry Store(const GlyphImage& image);
    /// The top left corner of a free place on the newest page, which may be a new one.
    glm::ivec2 Allocate(glm::ivec2 size);
    void AddPage();

    std::deque<TexturePtr> pages;
    std::vector<Shelf> shelves;  ///< Of the newest page.
    std::unordered_map<Key, Entry, KeyHash> entries;
};

}  // namespace engine
