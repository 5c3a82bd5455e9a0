// Racing stripes and graphics. Most run the full width of the square, so that a brush stretched along the car
// stays one long stripe.

#include <variant>

#include "art/brushes/brush_sets.h"

namespace art {
namespace {

constexpr float kEdge = 0.92f;  ///< Where the square's margin begins.

/// Straight bars across the square; `slant` leans their ends (x per unit of y).
struct Bars {
    std::vector<Vec2> rows;  ///< Middle and half height of each.
    float slant = 0;
};

/// Curved tapering blades, one under another.
struct Swoosh {
    int count = 1;
    float belly = 0.15f;
    float spacing = 0.3f;
};

/// Arrow heads in a row, growing towards the front.
struct Chevrons {
    int count = 4;
    float thickness = 0.14f;
    float firstReach = 0.3f;  ///< Half height of the rearmost.
    float growth = 0.12f;
};

/// A band along the sill that turns up at the front, with a pinstripe inside the turn.
struct HockeyStick {
    float halfWidth = 0.12f;
    float bend = 0.42f;
};

/// Dots that shrink from the back to the front.
struct Halftone {
    int columns = 8;
    int rows = 5;
    float largest = 0.095f;
    float smallest = 0.055f;
};

/// A chequered band whose front squares shrink away.
struct Checker {
    int rows = 3;
    int columns = 9;
    int fading = 4;
};

/// A zigzag that thins to a point at the front.
struct Bolt {
    int zigs = 5;
    float amplitude = 0.22f;
    float halfWidth = 0.13f;
};

/// Torn slashes, as from a claw or a brush dragged along the side.
struct Scratch {
    int count = 5;
    int seed = 1;
};

/// Bars that get longer from the top, all ending on one line.
struct SpeedLines {
    int count = 5;
    float halfHeight = 0.045f;
    float gap = 0.11f;
};

using Design =
    std::variant<Bars, Swoosh, Chevrons, HockeyStick, Halftone, Checker, Bolt, Scratch, SpeedLines>;

const std::vector<Design> kStrips{
    Bars{{{0.2f, 0.13f}, {-0.2f, 0.13f}}},               // twin stripes
    Bars{{{0, 0.3f}, {0.45f, 0.05f}, {-0.45f, 0.05f}}},  // a wide band between pinstripes
    Bars{{{0.24f, 0.05f}, {0, 0.05f}, {-0.24f, 0.05f}}, 0.45f},
    Swoosh{2, 0.14f, 0.36f},
    Chevrons{},
    HockeyStick{},
    Halftone{},
    Checker{},
    Bolt{3, 0.5f, 0.16f},
    Scratch{6, 7},
    SpeedLines{},
};

void Paint(BrushCanvas& canvas, const Bars& bars) {
    for (const Vec2& row : bars.rows) {
        const float lean = bars.slant * row.y;
        const float end = kEdge - std::abs(lean);
        canvas.Draw(Polygon{{{-end + lean, row.x + row.y},
                             {-end - lean, row.x - row.y},
                             {end - lean, row.x - row.y},
                             {end + lean, row.x + row.y}}});
    }
}

void Paint(BrushCanvas& canvas, const Swoosh& swoosh) {
    // Blunt at the back, thinning to a point as it climbs forward.
    for (int i = 0; i < swoosh.count; ++i) {
        const auto f = static_cast<float>(i);
        const float drop = swoosh.spacing * f;
        canvas.Draw(
            Stroke{Bezier({-0.86f + 0.12f * f, -0.1f - drop}, {-0.3f, -0.5f - drop}, {0.35f, -0.3f - drop},
                          {0.92f - 0.25f * f, 0.5f - 1.4f * drop}),
                   {0.45f * swoosh.belly * (1 - 0.4f * f), 0, 0.75f * swoosh.belly * (1 - 0.4f * f)}});
    }
}

void Paint(BrushCanvas& canvas, const Chevrons& chevrons) {
    const float slope = 0.75f;  // x back per unit of height
    float x = -0.7f;
    for (int i = 0; i < chevrons.count; ++i) {
        const float reach = chevrons.firstReach + chevrons.growth * static_cast<float>(i);
        const float t = chevrons.thickness;
        canvas.Draw(Polygon{{{x, 0},
                             {x - reach * slope, reach},
                             {x - reach * slope + t, reach},
                             {x + t, 0},
                             {x - reach * slope + t, -reach},
                             {x - reach * slope, -reach}}});
        x += t + 0.2f + 0.05f * static_cast<float>(i);
    }
}

void Paint(BrushCanvas& canvas, const HockeyStick& stick) {
    const float y = -0.5f;
    const float turnX = 0.82f - stick.bend - stick.halfWidth;
    std::vector<Vec2> path{{-kEdge, y}};
    const std::vector<Vec2> turn =
        Arc({turnX, y + stick.bend}, stick.bend, -0.5f * std::numbers::pi_v<float>, 0, 20);
    path.insert(path.end(), turn.begin(), turn.end());
    path.push_back({turnX + stick.bend, kEdge});
    canvas.Draw(Ribbon(path, 0, stick.halfWidth));
    canvas.Draw(Ribbon(path, stick.halfWidth + 0.09f, 0.035f));
}

void Paint(BrushCanvas& canvas, const Halftone& dots) {
    const float step = 2 * kEdge / static_cast<float>(dots.columns);
    for (int column = 0; column < dots.columns; ++column) {
        const float along = static_cast<float>(column) / static_cast<float>(dots.columns - 1);
        const float radius = dots.largest + (dots.smallest - dots.largest) * along;
        const int rows = dots.rows - column % 2;
        for (int row = 0; row < rows; ++row) {
            const float y = (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * step;
            canvas.Draw(Disc{{-kEdge + step * (static_cast<float>(column) + 0.5f), y}, radius});
        }
    }
}

void Paint(BrushCanvas& canvas, const Checker& checker) {
    const float side = 2 * kEdge / static_cast<float>(checker.columns);
    const int solid = checker.columns - checker.fading;
    for (int column = 0; column < checker.columns; ++column) {
        const float shrink =
            column < solid ? 1.0f : 1 - 0.5f * static_cast<float>(column - solid + 1) / checker.fading;
        for (int row = 0; row < checker.rows; ++row) {
            if ((row + column) % 2 != 0) continue;
            const Vec2 centre{-kEdge + side * (static_cast<float>(column) + 0.5f),
                              (static_cast<float>(row) - 0.5f * static_cast<float>(checker.rows - 1)) * side};
            canvas.Draw(Box{centre, Vec2(0.5f * side * shrink), 0, 0.01f});
        }
    }
    const float frame = 0.5f * side * static_cast<float>(checker.rows) + 0.07f;
    canvas.Draw(Box{{-0.92f + 0.5f * side * solid, frame}, {0.5f * side * solid, 0.03f}});
    canvas.Draw(Box{{-0.92f + 0.5f * side * solid, -frame}, {0.5f * side * solid, 0.03f}});
}

void Paint(BrushCanvas& canvas, const Bolt& bolt) {
    // A blunt band that kinks down `zigs` times and ends in a point; every kink is a sharp step back, as in
    // a drawn bolt, made by the next leg starting behind where the last one ended.
    const float leg = 2 * kEdge / (0.68f * static_cast<float>(bolt.zigs - 1) + 1.6f);
    const float drop = 2 * bolt.amplitude / static_cast<float>(bolt.zigs);
    float x = -kEdge;
    float y = 0.75f * bolt.amplitude;
    float width = bolt.halfWidth;
    for (int i = 0; i < bolt.zigs; ++i) {
        const bool isLast = i + 1 == bolt.zigs;
        const float length = isLast ? leg * 1.6f : leg;
        const float end = isLast ? 0.0f : width * 0.85f;
        const float fall = isLast ? drop * 0.5f : drop;
        // The ends lean back, so each kink is a slanted notch rather than a square step.
        const float lean = 0.6f * width;
        canvas.Draw(Polygon{{{x + (i == 0 ? 0.0f : lean), y + width},
                             {x + length, y - fall + end},
                             {x + length - lean, y - fall - end - 0.5f * width},
                             {x, y - width}}});
        x += length - 0.32f * leg;
        y -= fall + 0.5f * width;
        width = end;
    }
}

void Paint(BrushCanvas& canvas, const Scratch& scratch) {
    for (int i = 0; i < scratch.count; ++i) {
        const float y = 0.62f - 1.24f * static_cast<float>(i) / static_cast<float>(scratch.count - 1);
        const float start = -kEdge + 0.3f * Scatter(scratch.seed, 3 * i);
        const float end = kEdge - 0.5f * Scatter(scratch.seed, 3 * i + 1);
        const float fall = 0.1f + 0.12f * Scatter(scratch.seed, 3 * i + 2);
        // Blunt where the brush came down, thinning to a point where it lifted.
        canvas.Draw(Stroke{Bezier({start, y + fall}, {start + 0.4f, y + 0.5f * fall},
                                  {end - 0.6f, y - 0.2f * fall}, {end, y - fall}),
                           {0.045f + 0.03f * Scatter(scratch.seed, 50 + i), 0, 0.035f}});
    }
}

void Paint(BrushCanvas& canvas, const SpeedLines& lines) {
    const float pitch = 2 * lines.halfHeight + lines.gap;
    for (int i = 0; i < lines.count; ++i) {
        const float y = 0.5f * pitch * static_cast<float>(lines.count - 1) - pitch * static_cast<float>(i);
        const float start = kEdge - 0.5f - 1.3f * static_cast<float>(i) / static_cast<float>(lines.count - 1);
        const float height = lines.halfHeight * (1 + 0.15f * static_cast<float>(i));
        canvas.Draw(Box{{0.5f * (start + kEdge), y}, {0.5f * (kEdge - start), height}, 0, height});
    }
}

}  // namespace

int StripCount() { return static_cast<int>(kStrips.size()); }

void PaintStrip(int index, BrushCanvas& canvas) {
    std::visit([&](const auto& design) { Paint(canvas, design); }, kStrips.at(index));
}

}  // namespace art
