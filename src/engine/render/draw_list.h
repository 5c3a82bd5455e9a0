#pragma once

#include <span>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

/// A flat colour, or a linear gradient across a shape's rectangle.
struct Paint {
    Paint(Color flat = kWhite) : from(flat), to(flat) {}
    Paint(Color from, Color to, Vec2 direction) : from(from), to(to), direction(direction) {}

    Color from;
    Color to;
    Vec2 direction{1,
                   0};  ///< From `from` towards `to`, in fractions of the rectangle: (1, 1) is its diagonal.
};

struct RoundedRect {
    Rect rect;
    float radius = 0;  ///< Limited to half the shorter side, so a large one makes a pill or a circle.
    float slant =
        0;  ///< Leans the shape like italic text: x shifts by this much per unit of y from the centre.
};

/// The share of a shape that is drawn, for bars and gauges.
struct Portion {
    enum class Sweep { Rightwards, Upwards, Clockwise };  ///< Clockwise starts at the top.

    Sweep sweep = Sweep::Rightwards;
    float amount = 1;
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
    };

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
};

}  // namespace engine
