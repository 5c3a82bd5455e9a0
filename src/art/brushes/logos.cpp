// Badges and stickers of our own: roundels, emblems and a mascot, from discs, stars and straight-edged
// outlines.

#include <variant>

#include "art/brushes/brush_sets.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A star inside a ring.
struct StarRoundel {
    int points = 5;
    float ring = 0.84f;
};

/// A race number cut out of a disc, in bold italic figures drawn with a round pen.
struct NumberDisc {
    // A view, not a copy: the characters must outlive kLogos, as a string literal does.
    std::string_view number = "27";
};

/// A bolt breaking through a ring.
struct BoltBadge {
    float ring = 0.74f;
};

/// Feathered wings around a disc with a star cut out.
struct WingEmblem {
    int feathers = 4;
};

/// A heater shield with a frame and a chevron.
struct Shield {
    float frame = 0.07f;
};

/// A crown of points with balls on their tips above a band of jewels.
struct Crown {
    int points = 5;
};

/// A fox's head from triangles.
struct Fox {
    float ears = 0.9f;  ///< Height of the ear tips.
};

/// Two open-ended spanners, crossed.
struct Wrenches {
    // Radians from the horizontal; 0.78 is about 45 degrees, so the two spanners cross almost at
    // right angles.
    float angle = 0.78f;
};

/// A chequered flag waving on its pole.
struct Flag {
    int columns = 5;
    int rows = 4;
    float wave = 0.09f;
};

/// The game's own initial in a hexagon.
struct Monogram {
    float slant = 0.22f;
};

/// A cog with a hub and lightening holes.
struct Gear {
    int teeth = 10;
    int holes = 6;
};

/// A flame cut out of a disc.
struct FlameBadge {
    float height = 0.62f;
};

using Design = std::variant<StarRoundel, NumberDisc, BoltBadge, WingEmblem, Shield, Crown, Fox, Wrenches,
                            Flag, Monogram, Gear, FlameBadge>;

// The position here is the index that PaintLogo takes, so reordering entries reorders the palette.
// A new design needs its struct in the variant and a Paint overload as well, or the visit in
// PaintLogo does not compile.
const std::vector<Design> kLogos{
    StarRoundel{}, NumberDisc{}, BoltBadge{}, WingEmblem{}, Shield{}, Crown{},
    Fox{},         Wrenches{},   Flag{},      Monogram{},   Gear{},   FlameBadge{},
};

// Shifts each corner sideways in proportion to its height, so points at y = 0 stay put and the
// shape leans evenly about its middle. The shape is taken by value, which leaves the caller's
// polygon unchanged.
Polygon Sheared(Polygon shape, float slant) {
    for (Vec2& corner : shape.corners) corner.x += slant * corner.y;
    return shape;
}

// The outline is written for a box from -1 to 1 in height and about half as wide, then scaled
// about the origin before it is moved to the centre.
Polygon Lightning(float scale, Vec2 centre) {
    Polygon bolt{
        {{0.18f, 1}, {-0.52f, -0.08f}, {-0.06f, -0.08f}, {-0.22f, -1}, {0.52f, 0.16f}, {0.06f, 0.16f}}};
    for (Vec2& corner : bolt.corners) corner = centre + corner * scale;
    return bolt;
}

/// The centre lines of a figure in a box 1 wide and 2 high around its middle; any other figure is a 0.
std::vector<std::vector<Vec2>> FigureStrokes(char figure) {
    switch (figure) {
        case '2': {
            // The arc runs clockwise over the top, from the left side round to just below the
            // right; the two points added after it make the diagonal and the foot, all in one
            // line.
            std::vector<Vec2> top = Arc({0, 0.5f}, 0.5f, 0.85f * kPi, -0.2f * kPi, 16);
            top.push_back({-0.5f, -1});
            top.push_back({0.5f, -1});
            return {top};
        }
        case '7': return {{{-0.5f, 1}, {0.5f, 1}, {-0.15f, -1}}};
        default: return {Arc({0, 0}, 0.5f, 0, 2 * kPi, 24)};
    }
}

/// A figure drawn with a round pen of radius `pen`, `height` tall, leaning by `slant`.
void CutFigure(BrushCanvas& canvas, char figure, Vec2 centre, float height, float pen, float slant) {
    // The pen adds its radius beyond the centre lines at top and bottom, so it is taken off first.
    // With height 0.9 and pen 0.085 the scale is 0.365, and 0.365 + 0.085 gives the wanted half
    // height of 0.45. The height must exceed twice the pen.
    const float scale = 0.5f * height - pen;
    for (const std::vector<Vec2>& line : FigureStrokes(figure)) {
        std::vector<Vec2> path;
        for (const Vec2& point : line)
            path.push_back(centre + Vec2(point.x + slant * point.y, point.y) * scale);
        canvas.Cut(Stroke{path, {pen, pen, 0}});
    }
}

void Paint(BrushCanvas& canvas, const StarRoundel& roundel) {
    canvas.Draw(Ring{{0, 0}, roundel.ring, 0.075f});
    canvas.Draw(Star({0, -0.03f}, 0.64f, 0.26f, roundel.points));
}

void Paint(BrushCanvas& canvas, const NumberDisc& disc) {
    canvas.Draw(Disc{{0, 0}, 0.9f});
    canvas.Cut(Ring{{0, 0}, 0.78f, 0.03f});
    const float pitch = 0.52f;
    const auto count = static_cast<float>(disc.number.size());
    for (std::size_t i = 0; i < disc.number.size(); ++i) {
        // Centres the row on x = 0 for any number of figures: two of them land at -0.26 and 0.26,
        // a single one at 0.
        const float x = (static_cast<float>(i) - 0.5f * (count - 1)) * pitch;
        CutFigure(canvas, disc.number[i], {x, 0}, 0.9f, 0.085f, 0.2f);
    }
}

void Paint(BrushCanvas& canvas, const BoltBadge& badge) {
    const Polygon bolt = Lightning(0.9f, {0, 0});
    canvas.Draw(Ring{{0, 0}, badge.ring, 0.08f});
    canvas.Cut(Grown<Polygon>{bolt, 0.07f});
    canvas.Draw(bolt);
}

void Paint(BrushCanvas& canvas, const WingEmblem& emblem) {
    for (int k = 0; k < emblem.feathers; ++k) {
        const float f = static_cast<float>(k);
        const float y = 0.27f - 0.18f * f;
        // Each feather is 0.14 shorter than the one above: 0.68, 0.54, 0.40, 0.26. A fifth would
        // be 0.12 long, less than the 0.14 its lower corner is set back, and its outline would
        // fold over itself.
        const float length = 0.68f - 0.14f * f;
        const float h = 0.065f;
        const float start = 0.2f;
        const std::vector<Vec2> feather{
            {start, y + h}, {start + length, y + h + 0.06f}, {start + length - 0.14f, y - h}, {start, y - h}};
        canvas.Draw(Polygon{feather});
        canvas.Draw(Polygon{MirroredX(feather)});
    }
    // Clears the feather roots before the smaller disc is drawn, leaving a gap of 0.06 all round
    // it. The star has to be cut last, since the disc would fill it again.
    canvas.Cut(Disc{{0, 0.02f}, 0.36f});
    canvas.Draw(Disc{{0, 0.02f}, 0.3f});
    canvas.Cut(Star({0, 0}, 0.2f, 0.085f, 5));
}

Polygon ShieldOutline() {
    std::vector<Vec2> half{{0, 0.8f}, {0.36f, 0.86f}, {0.72f, 0.78f}, {0.72f, 0.15f}};
    const std::vector<Vec2> bottom =
        Bezier({0.72f, 0.15f}, {0.72f, -0.42f}, {0.32f, -0.72f}, {0, -0.92f}, 16);
    // The curve starts at the last corner already in the list, so its first point is skipped to
    // avoid a duplicate. The half runs from top centre down the right side to bottom centre, ready
    // to be mirrored.
    half.insert(half.end(), bottom.begin() + 1, bottom.end());
    return SymmetricPolygon(half);
}

void Paint(BrushCanvas& canvas, const Shield& shield) {
    const Polygon outline = ShieldOutline();
    canvas.Draw(Grown<Polygon>{outline, -0.2f});
    // The chevron reaches out to x = 0.7, past the edge of the shrunken field, so it splits the
    // field in two. The frame is drawn afterwards so that this cut cannot notch it.
    canvas.Cut(SymmetricPolygon(std::vector<Vec2>{{0, 0.32f}, {0.7f, -0.17f}, {0.7f, -0.37f}, {0, 0.12f}}));
    canvas.Draw(Outline<Polygon>{outline, shield.frame, shield.frame});
}

void Paint(BrushCanvas& canvas, const Crown& crown) {
    Polygon body{{{-0.7f, -0.62f}}};
    std::vector<Vec2> tips;
    for (int i = 0; i < crown.points; ++i) {
        // Runs from -1 to 1 over the points, so there must be at least two of them.
        const float across = static_cast<float>(i) / static_cast<float>(crown.points - 1) * 2 - 1;
        // Highest halfway out, lower at the middle and the ends. For five points the heights are
        // 0.35, 0.55, 0.40, 0.55 and 0.35; the extra 0.05 goes to index 2, which is the middle one
        // only when there are five.
        const float height =
            0.55f - 0.2f * std::abs(std::abs(across) - 0.5f) * 2 + 0.05f * (i == 2 ? 1.0f : 0.0f);
        tips.push_back({0.82f * across, height});
        body.corners.push_back(tips.back());
        // A valley lies midway between neighbouring tips, half of their 2 / (points - 1) spacing
        // further on; the last tip has none after it.
        if (i + 1 < crown.points)
            body.corners.push_back({0.82f * (across + 1.0f / (crown.points - 1)), 0.02f});
    }
    body.corners.push_back({0.7f, -0.62f});
    canvas.Draw(body);
    for (const Vec2& tip : tips) canvas.Draw(Disc{tip + Vec2(0, 0.06f), 0.1f});
    // The slit is wider than the body, so it separates the base completely from the points above.
    canvas.Cut(Box{{0, -0.3f}, {0.9f, 0.035f}});
    // Two points with equal inner and outer radius give four corners at one distance, which makes
    // each jewel a diamond.
    for (const float x : {-0.4f, 0.0f, 0.4f}) canvas.Cut(Star({x, -0.47f}, 0.09f, 0.09f, 2));
}

void Paint(BrushCanvas& canvas, const Fox& fox) {
    const std::vector<Vec2> head{{0, 0.3f},      {0.28f, 0.42f}, {0.6f, fox.ears}, {0.72f, 0.28f},
                                 {0.9f, -0.02f}, {0.55f, -0.2f}, {0.12f, -0.72f},  {0, -0.78f}};
    canvas.Draw(SymmetricPolygon(head));
    for (const float side : {1.0f, -1.0f}) {
        const auto mirror = [&](Vec2 p) { return Vec2(side * p.x, p.y); };
        // The inner ear follows the ear height, 0.22 below its tip, so the ears must stay above
        // about 0.62 for this triangle to keep pointing up.
        canvas.Cut(
            Polygon{{mirror({0.36f, 0.4f}), mirror({0.57f, fox.ears - 0.22f}), mirror({0.62f, 0.35f})}});
        canvas.Cut(Polygon{{mirror({0.12f, 0.05f}), mirror({0.42f, 0.14f}), mirror({0.3f, -0.05f})}});
        canvas.Cut(Polygon{{mirror({0.6f, -0.1f}), mirror({0.76f, -0.05f}), mirror({0.32f, -0.4f})}});
    }
    // A grown copy of the nose is cut first, so the nose drawn next stands apart from the muzzle
    // by a clear line.
    canvas.Cut(Grown<Polygon>{Polygon{{{-0.14f, -0.5f}, {0.14f, -0.5f}, {0, -0.66f}}}, 0.05f});
    canvas.Draw(Polygon{{{-0.14f, -0.5f}, {0.14f, -0.5f}, {0, -0.66f}}});
}

void DrawWrench(BrushCanvas& canvas, float angle, bool cutsGap) {
    const Vec2 axis = Rotated({1, 0}, angle);
    const Box handle{{0, 0}, {0.6f, 0.075f}, angle, 0.075f};
    // The second spanner clears a strip slightly wider than its handle through the first, so it
    // reads as lying on top. This must come before its own handle is drawn.
    if (cutsGap) canvas.Cut(Grown<Box>{handle, 0.045f});
    canvas.Draw(handle);
    canvas.Draw(Disc{axis * 0.62f, 0.21f});
    canvas.Draw(Disc{-axis * 0.62f, 0.19f});
    // The slot covers 0.61 to 0.95 along the axis while the head ends at 0.83, so the jaw is open
    // at its outer end.
    canvas.Cut(Box{axis * 0.78f, {0.17f, 0.085f}, angle, 0.02f});
    // Three points with equal radii give six corners at one distance: a hexagonal hole in the
    // other head.
    canvas.Cut(Polygon{Star(-axis * 0.62f, 0.095f, 0.095f, 3, angle).corners});
}

void Paint(BrushCanvas& canvas, const Wrenches& wrenches) {
    DrawWrench(canvas, wrenches.angle, false);
    // Taking the angle from pi mirrors the axis across the vertical.
    DrawWrench(canvas, kPi - wrenches.angle, true);
}

void Paint(BrushCanvas& canvas, const Flag& flag) {
    const Vec2 origin{-0.5f, -0.08f};
    const Vec2 size{1.38f, 0.88f};
    // Maps a grid corner to the waving cloth: one full sine wave along its length, and a droop
    // that grows to 0.12 at the free end. Neighbouring squares get their shared corners from the
    // same call, so they meet exactly.
    const auto at = [&](int column, int row) {
        const float u = static_cast<float>(column) / static_cast<float>(flag.columns);
        const float v = static_cast<float>(row) / static_cast<float>(flag.rows);
        return origin + Vec2(u * size.x, v * size.y + flag.wave * std::sin(2 * kPi * u) - 0.12f * u);
    };
    for (int column = 0; column < flag.columns; ++column) {
        for (int row = 0; row < flag.rows; ++row) {
            if ((row + column) % 2 != 0) continue;
            canvas.Draw(Polygon{
                {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)}});
        }
    }
    canvas.Draw(Box{{-0.6f, -0.05f}, {0.05f, 0.83f}, 0, 0.03f});
    canvas.Draw(Disc{{-0.6f, 0.8f}, 0.1f});
}

void Paint(BrushCanvas& canvas, const Monogram& monogram) {
    Polygon hexagon = Star({0, 0}, 0.92f, 0.92f * std::cos(kPi / 6), 6, kPi / 6);
    Polygon corners;
    // The star's corners alternate between two radii; taking every second one leaves six at equal
    // distance, a plain hexagon.
    for (std::size_t i = 0; i < hexagon.corners.size(); i += 2) corners.corners.push_back(hexagon.corners[i]);
    canvas.Draw(Outline<Polygon>{corners, 0.08f, 0.075f});
    const Polygon letter{{{-0.44f, 0.5f},
                          {0.48f, 0.5f},
                          {0.48f, 0.31f},
                          {-0.12f, -0.31f},
                          {0.46f, -0.31f},
                          {0.46f, -0.5f},
                          {-0.48f, -0.5f},
                          {-0.48f, -0.31f},
                          {0.12f, 0.31f},
                          {-0.44f, 0.31f}}};
    canvas.Draw(Sheared(letter, monogram.slant));
}

void Paint(BrushCanvas& canvas, const Gear& gear) {
    Polygon outline;
    for (int i = 0; i < gear.teeth; ++i) {
        const float step = 2 * kPi / static_cast<float>(gear.teeth);
        const float a = step * static_cast<float>(i);
        // Angles are fractions of one tooth's step, 36 degrees for ten teeth. A tooth is 0.6 of a
        // step wide at its root and 0.36 at its tip, leaving 0.4 of a step to the next; turns of
        // 0.5 or more would make neighbours overlap.
        for (const auto& [turn, radius] :
             {std::pair{-0.3f, 0.74f}, {-0.18f, 0.9f}, {0.18f, 0.9f}, {0.3f, 0.74f}})
            outline.corners.push_back(radius * Vec2(std::cos(a + turn * step), std::sin(a + turn * step)));
    }
    canvas.Draw(outline);
    canvas.Cut(Disc{{0, 0}, 0.2f});
    for (int i = 0; i < gear.holes; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(gear.holes);
        // The holes span radii 0.35 to 0.57, between the hub hole at 0.2 and the tooth roots at
        // 0.74. A count of zero just skips the loop.
        canvas.Cut(Disc{0.46f * Vec2(std::cos(a), std::sin(a)), 0.11f});
    }
}

void Paint(BrushCanvas& canvas, const FlameBadge& badge) {
    canvas.Draw(Disc{{0, 0}, 0.9f});
    canvas.Cut(Ring{{0, 0}, 0.78f, 0.03f});
    const float h = badge.height;
    // Three strokes, wide at the base and thinning to a point, overlap at the bottom to form one
    // flame. The side tongues end at 0.5 and 0.3 of the height, so the middle one stays tallest;
    // at 0.62 its tip keeps inside the cut ring at 0.78.
    canvas.Cut(Stroke{Bezier({0, -0.4f}, {-0.32f, -0.05f}, {0.25f, 0.25f}, {0.02f, h}), {0.27f, 0, 0}});
    canvas.Cut(
        Stroke{Bezier({-0.1f, -0.45f}, {-0.42f, -0.25f}, {-0.47f, 0}, {-0.34f, h * 0.5f}), {0.17f, 0, 0}});
    canvas.Cut(Stroke{Bezier({0.1f, -0.45f}, {0.45f, -0.3f}, {0.47f, 0}, {0.38f, h * 0.3f}), {0.17f, 0, 0}});
}

}  // namespace

int LogoCount() { return static_cast<int>(kLogos.size()); }

void PaintLogo(int index, BrushCanvas& canvas) {
    // The overload is chosen by the design's type. An index outside the table, negative ones
    // included, makes at() throw std::out_of_range.
    std::visit([&](const auto& design) { Paint(canvas, design); }, kLogos.at(index));
}

}  // namespace art
