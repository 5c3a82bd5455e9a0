#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

/// A flat colour, or a linear gradient across a shape's rectangle.
struct Paint {
    Paint(Color flat = kWhite) : from(flat), to(flat) {}
    Paint(Color from, Color to, Vec2 direction) : from(from), to(to), direction(direction) {}

    bool operator==(const Paint&) const = default;

    Color from;
    Color to;
    /// From `from` towards `to`, in fractions of the rectangle: (1, 1) is its diagonal.
    Vec2 direction{1, 0};
};

/// Flat shapes and text for one frame, as triangles in drawing order with smooth edges. No GL is involved.
///
/// Shapes are given in the caller's units with y up; the state's transform takes them to pixels, counted from
/// the bottom left corner.
class DrawList {
public:
    struct State {
        glm::mat3 transform{1};
        Color tint = kWhite;            ///< Multiplies every colour.
        Rect clip{{0, 0}, {1e6, 1e6}};  ///< Pixels.

        bool operator==(const State&) const = default;
    };

    struct Vertex {
        Vec2 position;  ///< Pixels.
        Vec2 uv;
        Vec4 color;  ///< Premultiplied.
    };

    /// A run of indices, following the previous batch's, that takes one draw call.
    struct Batch {
        TexturePtr texture;
        Rect clip;
        std::size_t indexCount = 0;
    };

    /// `fonts` must outlive the list.
    explicit DrawList(Fonts& fonts);

    /// Starts a new frame; the memory is kept.
    void Clear();
    void SetState(const State& state);
    const State& GetState() const;

    void Fill(const RoundedRect& shape, const Paint& paint, const Portion& portion = {});
    /// A border along the inside of the edge, at least one pixel wide.
    void Stroke(const RoundedRect& shape, float width, const Paint& paint, const Portion& portion = {});
    /// A shadow or a halo: solid inside the shape, fading to nothing over `spread` outside it.
    void Glow(const RoundedRect& shape, float spread, const Paint& paint);
    /// `window` is the part of the texture to show, in fractions from its bottom left corner.
    void Picture(const RoundedRect& shape, const TexturePtr& texture, const Rect& window, const Paint& paint,
                 const Portion& portion = {});
    /// Glyphs are rasterised at the size they take on the screen. `color` serves where the markup sets none,
    /// and its alpha multiplies the markup's colours too. `origin` is the bottom left corner of the layout's
    /// box.
    void Text(const TextLayout& layout, Vec2 origin, Color color);
    /// Finished triangles, three corners each. Of the state, only the clip applies.
    void Triangles(const TexturePtr& texture, std::span<const Vertex> corners);
    /// Finished triangles that share corners: `indices` count from the first of `corners`. Of the state, only
    /// the clip applies.
    void Mesh(const TexturePtr& texture, std::span<const Vertex> corners,
              std::span<const std::uint32_t> indices);

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    std::span<const Batch> Batches() const { return batches; }

private:
    /// Whether anything of `bounds`, in the caller's units, can show inside the clip.
    bool IsVisible(const Rect& bounds) const;
    bool IsVisible(const RoundedRect& shape, const Paint& paint, float margin = 0) const;
    void AddPlainMesh(const Paint& paint);
    void AddMesh(const Paint& paint, const TexturePtr& texture, const Rect& uv);
    void AddGlyph(const PlacedGlyph& glyph, Vec2 pen, Vec4 color);
    /// Adds triangles over the vertices that are pushed next, which `corners` count from 0.
    void AddTriangles(const TexturePtr& texture, std::span<const std::uint32_t> corners);

    Fonts& fonts;
    State state;
    PixelFrame frame;  ///< Of the state's transform.
    ShapeMesh mesh;    ///< The shape being added.
    TexturePtr page;   ///< The atlas page used last. Plain shapes share it, and so the batch.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace engine
