// Tribal graphics: tapering blades along curves, so that every end is a sharp point.

#include <variant>

#include "art/brushes/brush_sets.h"

namespace art {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Tongues licking back from a rounded front, each with an S-bend.
struct Flames {
    int tongues = 5;
    float spread = 0.9f;  ///< Height over which the tongues start.
    float wave = 0.26f;
    int seed = 3;
};

/// A pair of wings of curved feathers around a middle point.
struct Wing {
    int feathers = 4;
    float sweep = 0.5f;  ///< How far the tips rise.
};

/// A blade that winds in to a point, with a tail.
struct Hook {
    float turns = 1.35f;
    float radius = 0.62f;
    float width = 0.15f;
};

/// A wavy vine with backward-curved thorns on both sides.
struct Thorns {
    int thorns = 6;
    float wave = 0.16f;
};

/// A ringed disc with curved rays, alternately long and short.
struct Sun {
    int rays = 12;
    float swirl = 0.45f;  ///< Radians that each ray turns by its tip.
};

/// Parallel slashes, as from a claw.
struct Claws {
    int count = 3;
    float bend = 0.22f;
};

/// A breaking wave that curls over, with claws of foam off its lip.
struct Wave {
    int claws = 2;
};

/// A band around a diamond, its ends split into barbs.
struct Armband {
    float reach = 0.9f;
};

/// A torch of flames rising, mirrored about its middle.
struct Crest {
    int pairs = 2;
};

/// Arms that wind out of a middle disc, turned evenly.
struct Swirl {
    int arms = 3;
    float turns = 0.42f;
};

using Design = std::variant<Flames, Wing, Hook, Thorns, Sun, Claws, Wave, Armband, Crest, Swirl>;

const std::vector<Design> kTribals{
    Flames{}, Wing{}, Hook{}, Thorns{}, Sun{}, Claws{}, Wave{}, Armband{}, Crest{}, Swirl{},
};

/// From `startRadius` at `startAngle`, winding anticlockwise for `turns` to `endRadius`.
std::vector<Vec2> Spiral(Vec2 centre, float startRadius, float endRadius, float startAngle, float turns,
                         int steps = 64) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float angle = startAngle + 2 * kPi * turns * t;
        const float radius = startRadius + (endRadius - startRadius) * t;
        points.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

std::vector<Vec2> Joined(std::vector<Vec2> first, const std::vector<Vec2>& second) {
    first.insert(first.end(), second.begin() + 1, second.end());
    return first;
}

/// The stroke and its mirror image across the vertical axis.
void DrawMirrored(BrushCanvas& canvas, const Stroke& stroke) {
    canvas.Draw(stroke);
    canvas.Draw(Stroke{MirroredX(stroke.path), stroke.taper});
}

void Paint(BrushCanvas& canvas, const Flames& flames) {
    // The tongues share a rounded front and part behind it, the middle ones reaching furthest.
    canvas.Draw(Disc{{-0.66f, 0.03f}, 0.25f});
    for (int i = 0; i < flames.tongues; ++i) {
        const float across = static_cast<float>(i) / static_cast<float>(flames.tongues - 1) - 0.5f;
        const float y = flames.spread * across;
        const float tipX = 0.92f - 0.9f * across * across - 0.15f * Scatter(flames.seed, i);
        const float tipY = 1.35f * y + 0.18f;
        const float wave = flames.wave * (i % 2 == 0 ? 1.0f : -1.0f);
        canvas.Draw(
            Stroke{Bezier({-0.6f, 0.45f * y}, {-0.2f, y + wave}, {tipX - 0.55f, tipY - wave}, {tipX, tipY}),
                   {0.15f - 0.05f * std::abs(across), 0, 0.03f}});
    }
}

void Paint(BrushCanvas& canvas, const Wing& wing) {
    for (int k = 0; k < wing.feathers; ++k) {
        const float f = static_cast<float>(k);
        const float spread = 0.42f * f;  // radians below the top feather
        const Vec2 root{0.1f, 0.08f - 0.09f * f};
        const Vec2 tip = root + Rotated({0.86f - 0.12f * f, 0}, wing.sweep - spread);
        const Vec2 bow = Rotated({0, 0.22f - 0.03f * f}, wing.sweep - spread);
        DrawMirrored(canvas, Stroke{Bezier(root, root + (tip - root) * 0.3f - bow,
                                           root + (tip - root) * 0.7f - bow, tip),
                                    {0.08f - 0.012f * f, 0, 0.03f}});
    }
    canvas.Draw(Star({0, -0.05f}, 0.32f, 0.11f, 2));
}

void Paint(BrushCanvas& canvas, const Hook& hook) {
    const Vec2 centre{0.12f, 0.1f};
    const std::vector<Vec2> coil = Spiral(centre, hook.radius, 0.05f, -0.5f * kPi, hook.turns);
    const Vec2 start = coil.front();
    std::vector<Vec2> tail = Bezier({-0.85f, -0.75f}, {-0.5f, -0.8f}, start + Vec2(-0.35f, 0), start, 16);
    canvas.Draw(Stroke{Joined(std::move(tail), coil), {0, 0, hook.width}});
}

void Paint(BrushCanvas& canvas, const Thorns& thorns) {
    const auto vineAt = [&](float x) { return thorns.wave * std::sin(kPi * 1.1f * x); };
    std::vector<Vec2> vine;
    for (int i = 0; i <= 48; ++i) {
        const float x = -0.92f + 1.84f * static_cast<float>(i) / 48;
        vine.push_back({x, vineAt(x)});
    }
    canvas.Draw(Stroke{vine, {0.01f, 0, 0.08f}});
    for (int i = 0; i < thorns.thorns; ++i) {
        const float x = -0.66f + 1.26f * static_cast<float>(i) / static_cast<float>(thorns.thorns - 1);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float length = 0.32f + 0.1f * (1 - std::abs(x));
        const Vec2 root{x, vineAt(x)};
        canvas.Draw(Stroke{Bezier(root, root + Vec2(0.0f, 0.14f * side), root + Vec2(-0.12f, length * side),
                                  root + Vec2(-0.26f, length * 1.15f * side)),
                           {0.06f, 0, 0.01f}});
    }
}

void Paint(BrushCanvas& canvas, const Sun& sun) {
    canvas.Draw(Disc{{0, 0}, 0.34f});
    canvas.Cut(Ring{{0, 0}, 0.22f, 0.035f});
    for (int i = 0; i < sun.rays; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sun.rays);
        const float reach = i % 2 == 0 ? 0.92f : 0.7f;
        const auto at = [&](float radius, float turn) {
            return radius * Vec2(std::cos(angle + turn), std::sin(angle + turn));
        };
        canvas.Draw(Stroke{Bezier(at(0.3f, 0), at(0.5f, 0.05f), at(reach - 0.15f, sun.swirl * 0.6f),
                                  at(reach, sun.swirl), 16),
                           {0.1f, 0, 0.02f}});
    }
}

void Paint(BrushCanvas& canvas, const Claws& claws) {
    for (int k = 0; k < claws.count; ++k) {
        const float shift = 0.36f * (static_cast<float>(k) - 0.5f * static_cast<float>(claws.count - 1));
        const float stretch = k == 1 ? 1.0f : 0.88f;
        const Vec2 top{-0.25f + shift, 0.85f * stretch};
        const Vec2 bottom{0.25f + shift, -0.85f * stretch};
        canvas.Draw(
            Stroke{Bezier(top, top + Vec2(claws.bend + 0.1f, -0.4f), bottom + Vec2(claws.bend, 0.5f), bottom),
                   {0, 0, 0.1f}});
    }
}

void Paint(BrushCanvas& canvas, const Wave& wave) {
    // One big crest: its back rises from the trough and rolls over into a curl, with foam clawing forward
    // off the lip.
    const Vec2 centre{0.13f, 0.06f};
    const float radius = 0.58f;
    const std::vector<Vec2> curl = Spiral(centre, radius, 0.05f, kPi, -1.15f, 48);
    std::vector<Vec2> back =
        Bezier({-0.86f, -0.74f}, {-0.45f, -0.72f}, curl.front() + Vec2(-0.05f, -0.45f), curl.front(), 16);
    canvas.Draw(Stroke{Joined(std::move(back), curl), {0, 0, 0.17f}});
    for (int i = 0; i < wave.claws; ++i) {
        const float angle = 0.42f * kPi - 0.2f * kPi * static_cast<float>(i);
        const Vec2 root = centre + (radius + 0.02f) * Vec2(std::cos(angle), std::sin(angle));
        const Vec2 out = Rotated({std::cos(angle), std::sin(angle)}, -0.6f);
        const float length = 0.3f - 0.04f * static_cast<float>(i);
        canvas.Draw(Stroke{Bezier(root - out * 0.1f, root + out * 0.1f, root + out * length + Vec2(0, 0.05f),
                                  root + out * length + Rotated(out, -1.2f) * 0.1f, 10),
                           {0.07f, 0, 0.01f}});
    }
}

void Paint(BrushCanvas& canvas, const Armband& band) {
    canvas.Draw(Star({0, 0}, 0.34f, 0.15f, 2));
    DrawMirrored(canvas, Stroke{Bezier({0.15f, 0}, {0.4f, 0.22f}, {0.6f, -0.22f}, {band.reach, 0.05f}),
                                {0.11f, 0, 0.02f}});
    for (const float side : {1.0f, -1.0f}) {
        DrawMirrored(canvas, Stroke{Bezier({0.22f, 0.05f * side}, {0.3f, 0.3f * side}, {0.45f, 0.42f * side},
                                           {0.72f, 0.42f * side}),
                                    {0.065f, 0, 0.01f}});
    }
}

void Paint(BrushCanvas& canvas, const Crest& crest) {
    canvas.Draw(Stroke{Bezier({0, -0.66f}, {-0.2f, -0.2f}, {0.15f, 0.4f}, {0, 0.92f}), {0.06f, 0, 0.14f}});
    for (int k = 0; k < crest.pairs; ++k) {
        const float f = static_cast<float>(k);
        const Vec2 root{0.08f, -0.55f - 0.18f * f};
        const Vec2 tip{0.52f + 0.26f * f, 0.62f - 0.45f * f};
        DrawMirrored(canvas, Stroke{Bezier(root, root + Vec2(0.4f, 0.1f), tip + Vec2(0.1f, -0.42f), tip),
                                    {0.07f, 0, 0.09f - 0.015f * f}});
    }
}

void Paint(BrushCanvas& canvas, const Swirl& swirl) {
    canvas.Draw(Disc{{0, 0}, 0.2f});
    for (int i = 0; i < swirl.arms; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(swirl.arms) + 0.5f * kPi;
        canvas.Draw(Stroke{Spiral({0, 0}, 0.1f, 0.9f, angle, swirl.turns, 40), {0.17f, 0, 0.03f}});
    }
    canvas.Cut(Disc{{0, 0}, 0.07f});
}

}  // namespace

int TribalCount() { return static_cast<int>(kTribals.size()); }

void PaintTribal(int index, BrushCanvas& canvas) {
    std::visit([&](const auto& design) { Paint(canvas, design); }, kTribals.at(index));
}

}  // namespace art
