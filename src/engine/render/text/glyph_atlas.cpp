/*
 * Caches rasterised glyphs in shared textures and tells the caller which texels to draw. A lookup
 * that misses rasterises the glyph, takes a place on the newest page, copies the coverage in as
 * the alpha of white texels and remembers the result. Shelves describe the newest page alone, so
 * earlier pages receive no more glyphs. The face's address is part of the key, so a face must stay
 * where it is while its entries are in use.
 */
#include "engine/render/text/glyph_atlas.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr std::size_t kMostPages = 8;
constexpr int kWhiteSize = 4;
constexpr int kShelfStep = 8;
/// Clear texels around a glyph, so that a turned or reduced one keeps its soft edge and shows no neighbour.
constexpr int kPadding = 1;

/// Blending in sRGB starves the edges of light text on a dark ground; this gives them their weight back.
constexpr float kCoverageGamma = 0.8f;

// The ends stay at 0 and 255 while the middle rises: 128 becomes 147.
std::array<std::uint8_t, 256> MakeAlphaTable() {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint8_t>(
            std::lround(255 * std::pow(static_cast<float>(i) / 255, kCoverageGamma)));
    }
    return table;
}

}  // namespace

GlyphAtlas::GlyphAtlas() { AddPage(); }

const GlyphAtlas::Entry& GlyphAtlas::Find(const Typeface& face, const GlyphRequest& request) {
    const Key key{&face, request};
    if (const auto found = entries.find(key); found != entries.end()) return found->second;
    return entries.emplace(key, Store(face.Rasterise(request))).first->second;
}

Vec2 GlyphAtlas::WhiteUv() { return Vec2(kWhiteSize / 2.0f / kPageSize); }

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    const auto& [face, request] = key;
    const auto size = static_cast<std::size_t>(request.pixels * 64);
    return std::hash<const Typeface*>()(face) ^
           (((size << 16) + request.id) * GlyphRequest::kPhases + request.phase);
}

GlyphAtlas::Entry GlyphAtlas::Store(const GlyphImage& image) {
    const glm::ivec2 size = image.size + 2 * kPadding;
    // The first shelf holds the white spot, so a glyph has 1016 rows at most. The empty entry is
    // remembered too, which saves rasterising again at the next lookup.
    if (image.coverage.empty() || size.x > kPageSize || size.y > kPageSize - kShelfStep) return {};

    static const auto kAlpha = MakeAlphaTable();
    const glm::ivec2 place = Allocate(size);
    // Allocate may have started a page, so the newest one is fetched only after it.
    Pixmap& pixels = pages.back()->Edit({place.y, size.y});
    auto coverage = image.coverage.begin();
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            pixels.At(place.x + kPadding + x, place.y + kPadding + y) = {255, 255, 255, kAlpha[*coverage++]};
        }
    }

    // Texel rows count down while the quad's y counts up, so its lower corner takes the larger v.
    const auto uvAt = [&](int x, int y) { return Vec2(place.x + x, place.y + y) / float{kPageSize}; };
    return {.page = pages.back(),
            .quad = Rect{image.corner, image.corner + image.size}.Grown(kPadding),
            .uv = {uvAt(0, size.y), uvAt(size.x, 0)}};
}

glm::ivec2 GlyphAtlas::Allocate(glm::ivec2 size) {
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : shelves) {
        // A height of 21 rounds up to 24 and suits shelves of 24 to 36, so low glyphs do not fill
        // tall rows.
        const bool suits = shelf.height >= height && shelf.height <= height + height / 2;
        if (suits && shelf.used + size.x <= kPageSize)
            return {std::exchange(shelf.used, shelf.used + size.x), shelf.top};
    }

    const auto nextTop = [this] { return shelves.back().top + shelves.back().height; };
    if (nextTop() + height > kPageSize) AddPage();
    // The top is worked out again because AddPage replaces the shelves.
    shelves.push_back({.top = nextTop(), .height = height, .used = size.x});
    return {0, shelves.back().top};
}

void GlyphAtlas::AddPage() {
    if (pages.size() == kMostPages) {
        // Entries without a page go as well, since they belong to no page whose removal would
        // clear them.
        std::erase_if(entries, [this](const auto& entry) {
            return !entry.second.page || entry.second.page == pages.front();
        });
        pages.pop_front();
    }

    Pixmap pixels(kPageSize, kPageSize);
    for (int y = 0; y < kWhiteSize; ++y) std::fill_n(&pixels.At(0, y), kWhiteSize, Pixel{255, 255, 255, 255});
    pages.push_back(std::make_shared<Texture>(std::move(pixels), Texture::Filter::Bilinear));
    shelves = {{.top = 0, .height = kShelfStep, .used = kWhiteSize}};
}

}  // namespace engine
