/*
 * Turns shapes, pictures and text into one vertex array, one index array and a list of batches. A
 * shape is tested against the clip, built in the shared mesh, cut to its portion if it takes one,
 * and copied out by AddMesh; glyphs go from Text to AddGlyph, which finds them in the atlas. Both
 * ways end in AddTriangles, which has to run before the vertices it refers to are pushed. The
 * frame is derived from the state's transform, so SetState changes the two together.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 6> kQuad{0, 1, 2, 0, 2, 3};
const std::array<Vec2, 4> kCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

/// Pixels to the em. Up to here upright text is drawn texel for pixel; above, from a few sizes, reduced.
constexpr float kLargestExactGlyph = 72;
// Steps for each doubling of the size: from 32 up to 64 pixels, sizes lie 32 / 64 = 0.5 pixels
// apart.
constexpr float kExactSizesPerOctave = 64;
constexpr float kReducedSizesPerOctave = 6;
constexpr float kOversampling = 1.5f;  ///< Keeps small text sharp when it is turned or stretched.
constexpr float kSmallestGlyph = 2;
/// Where a glyph's ink may lie, in ems from its origin.
const Rect kGlyphReach{{-0.5f, -0.5f}, {1.5f, 1.25f}};

// Alpha scales the colour and becomes the fourth part: (1, 0.5, 0) at alpha 0.5 gives (0.5, 0.25,
// 0, 0.5).
Vec4 Premultiplied(Color color) { return Vec4(color.r, color.g, color.b, 1) * Clamp01(color.a); }

/// The distance between the glyph sizes kept near `pixels`. Without steps, a label that grows smoothly would
/// flood the atlas.
float SizeStep(float pixels, float sizesPerOctave) {
    // The step doubles with each octave, so it stays in proportion: 100 pixels at 6 steps give 64
    // / 6, about 10.7.
    return std::exp2(std::floor(std::log2(pixels))) / sizesPerOctave;
}

}  // namespace

DrawList::DrawList(Fonts& fonts) : fonts(fonts), page(fonts.Atlas().NewestPage()) {}

// The page stays as it was, so plain shapes of the next frame go on using the last atlas page.
void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    SetState({});
}

void DrawList::SetState(const State& newState) {
    state = newState;
    frame = PixelFrame(state.transform);
}

const DrawList::State& DrawList::GetState() const { return state; }

void DrawList::Fill(const RoundedRect& shape, const Paint& paint, const Portion& portion) {
    if (!IsVisible(shape, paint)) return;
    mesh.BuildFill(shape, frame);
    mesh.Keep(portion);
    AddPlainMesh(paint);
}

void DrawList::Stroke(const RoundedRect& shape, float width, const Paint& paint, const Portion& portion) {
    if (width <= 0 || !IsVisible(shape, paint)) return;
    mesh.BuildStroke(shape, frame, width);
    mesh.Keep(portion);
    AddPlainMesh(paint);
}

void DrawList::Glow(const RoundedRect& shape, float spread, const Paint& paint) {
    if (!IsVisible(shape, paint, spread)) return;
    mesh.BuildGlow(shape, frame, spread);
    AddPlainMesh(paint);
}

void DrawList::Picture(const RoundedRect& shape, const TexturePtr& texture, const Rect& window,
                       const Paint& paint, const Portion& portion) {
    if (!texture || texture->Pixels().pixels.empty() || !IsVisible(shape, paint)) return;
    mesh.BuildFill(shape, frame);
    mesh.Keep(portion);
    // The window counts from the bottom and v from the top, so y from 0 to 0.25 becomes v from 1
    // to 0.75.
    AddMesh(paint, texture, {{window.min.x, 1 - window.min.y}, {window.max.x, 1 - window.max.y}});
}

void DrawList::Text(const TextLayout& layout, Vec2 origin, Color color) {
    if (color.a * state.tint.a <= 0) return;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        const Vec2 pen = origin + glyph.pen;
        // Testing here spares glyphs outside the clip the search in the atlas.
        if (!IsVisible({pen + kGlyphReach.min * glyph.size, pen + kGlyphReach.max * glyph.size})) continue;
        const Color ink = glyph.color ? *glyph.color * kWhite.WithAlpha(color.a) : color;
        AddGlyph(glyph, frame.Scaled(pen), Premultiplied(ink * state.tint));
    }
}

void DrawList::Triangles(const TexturePtr& texture, std::span<const Vertex> corners) {
    constexpr std::array<std::uint32_t, 3> kTriangle{0, 1, 2};
    // Corners left over after the last full three are ignored: 7 corners make two triangles.
    for (; corners.size() >= kTriangle.size(); corners = corners.subspan(kTriangle.size())) {
        AddTriangles(texture, kTriangle);
        vertices.insert(vertices.end(), corners.begin(), corners.begin() + kTriangle.size());
    }
}

void DrawList::Mesh(const TexturePtr& texture, std::span<const Vertex> corners,
                    std::span<const std::uint32_t> indices) {
    AddTriangles(texture, indices);
    vertices.insert(vertices.end(), corners.begin(), corners.end());
}

bool DrawList::IsVisible(const Rect& bounds) const {
    if (frame.IsCollapsed()) return false;
    const Vec2 half = frame.Scaled(bounds.Size() / 2.0f);
    // Absolute values give the upright box round the turned bounds: 10 by 10 pixels turned by 45
    // degrees reach 0.707 * 5 + 0.707 * 5, about 7.07, each way.
    const Vec2 reach = glm::abs(frame.axes[0]) * half.x + glm::abs(frame.axes[1]) * half.y;
    const Rect screen = Rect::Around(frame.ToScreen(frame.Scaled(bounds.Centre())), 2.0f * reach).Grown(1);
    // A size that is infinite or not a number counts as invisible, which keeps such shapes out of
    // the list.
    return std::isfinite(screen.Size().x + screen.Size().y) && !screen.Intersection(state.clip).IsEmpty();
}

bool DrawList::IsVisible(const RoundedRect& shape, const Paint& paint, float margin) const {
    if (shape.rect.IsEmpty() || std::max(paint.from.a, paint.to.a) * state.tint.a <= 0) return false;
    const Rect bounds = shape.rect.Grown(margin);
    // The slant moves the top and bottom edges apart: a slant of 0.2 at height 50 widens the
    // bounds by 5 on either side.
    const Vec2 lean(std::abs(shape.slant) * bounds.Size().y / 2, 0);
    return IsVisible({bounds.min - lean, bounds.max + lean});
}

void DrawList::AddPlainMesh(const Paint& paint) {
    // Both corners of the rectangle are the same white point, so the paint's colour comes through
    // unchanged.
    AddMesh(paint, page, {GlyphAtlas::WhiteUv(), GlyphAtlas::WhiteUv()});
}

void DrawList::AddMesh(const Paint& paint, const TexturePtr& texture, const Rect& uv) {
    const Vec4 from = Premultiplied(paint.from * state.tint);
    const Vec4 to = Premultiplied(paint.to * state.tint);
    const float span = std::abs(paint.direction.x) + std::abs(paint.direction.y);
    // Dividing by the sum makes the blend span exactly 0 to 1 between opposite corners: (1, 1)
    // becomes (0.5, 0.5), and the far corner gets 0.5 + 0.25 + 0.25 = 1. A zero direction gives an
    // even mix throughout.
    const Vec2 gradient = span > 0 ? paint.direction / span : Vec2(0);

    AddTriangles(texture, mesh.Indices());
    for (const ShapeMesh::Point& point : mesh.Points()) {
        const Vec2 fraction = mesh.FractionAt(point.position);
        const Vec4 color = glm::mix(from, to, Clamp01(0.5f + glm::dot(fraction - 0.5f, gradient)));
        vertices.push_back({frame.ToScreen(point.position), uv.At(fraction), color * point.coverage});
    }
}

void DrawList::AddGlyph(const PlacedGlyph& glyph, Vec2 pen, Vec4 color) {
    const Vec2 em = frame.scale * glyph.size;
    const float pixels = std::max(em.x, em.y);
    if (pixels < kSmallestGlyph) return;

    GlyphRequest request{.id = glyph.id};
    Vec2 stretch(1);
    if (frame.IsAligned() && pixels <= kLargestExactGlyph && std::abs(em.x - em.y) < 0.1f) {
        const float step = SizeStep(pixels, kExactSizesPerOctave);
        request.pixels = std::round(pixels / step) * step;
        request.hinted = glyph.face != FontFace::Icons;

        // The quad sits on whole pixels, and the rest of the pen's x is rasterised into the glyph.
        constexpr float kPhases = GlyphRequest::kPhases;
        // The shift before snapping leaves a remainder that rounds to a valid phase. If there were
        // four phases, an x of 10.8 would snap to 10 with phase 3, and 10.9 to 11 with phase 0.
        const Vec2 snapped = frame.Snapped({pen.x - 0.5f + 0.5f / kPhases, pen.y});
        request.phase =
            static_cast<int>(std::clamp(std::round((pen.x - snapped.x) * kPhases), 0.0f, kPhases - 1));
        pen = snapped;
    } else {
        // The constant is clamped, not the size: 40 pixels ask for 60, 60 ask for 72, and 100 ask
        // for 100.
        const float wanted = std::clamp(kLargestExactGlyph, pixels, pixels * kOversampling);
        const float step = SizeStep(wanted, kReducedSizesPerOctave);
        request.pixels = std::min(std::ceil(wanted / step) * step, GlyphAtlas::kLargestEm);
        // Undoes the rounding up, so the glyph keeps its size on the screen: 100 pixels rasterised
        // at about 106.7 are drawn at 0.94 of that.
        stretch = em / request.pixels;
        if (frame.IsAligned()) pen.y = frame.Snapped(pen).y;
    }

    const GlyphAtlas::Entry& entry = fonts.Atlas().Find(fonts.Face(glyph.face), request);
    if (!entry.page) return;
    page = entry.page;
    AddTriangles(page, kQuad);
    for (const Vec2& corner : kCorners) {
        vertices.push_back(
            {frame.ToScreen(pen + entry.quad.At(corner) * stretch), entry.uv.At(corner), color});
    }
}

void DrawList::AddTriangles(const TexturePtr& texture, std::span<const std::uint32_t> corners) {
    // Only the last batch may grow, since joining an earlier one would change the drawing order.
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != state.clip) {
        batches.push_back({texture, state.clip});
    }
    batches.back().indexCount += corners.size();
    // The vertices come after this call, so the present count is the number of the first: with 8
    // held, corners 0, 1, 2 become 8, 9, 10.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const std::size_t end = indices.size();
    indices.resize(end + corners.size());
    std::ranges::transform(corners, indices.begin() + static_cast<std::ptrdiff_t>(end),
                           [first](std::uint32_t corner) { return first + corner; });
}

}  // namespace engine
