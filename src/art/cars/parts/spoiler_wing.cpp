/*
 * Shapes a wing as a row of ribs from its root to its tip, turns each into a closed outline and
 * lofts them into one skin. RibAt is the single source of the wing's position: the skin, the posts
 * and the end plates all ask it, so they meet however the wing is swept, raised or dipped. Planted
 * does the same for whatever touches the body, fitting its outline to the seat. In this space a
 * smaller z is further forward.
 */
#include "art/cars/parts/spoiler_wing.h"

#include <array>

namespace art {
namespace {

using engine::kPi;
using engine::kRight;
using engine::kUp;
using Section = SpoilerBench::Section;
using Wing = SpoilerDesign::Wing;

/// A cut through a wing.
struct Rib {
    // Halfway along the chord, where neither pitch nor camber moves the spine, so a post can aim
    // at it.
    Vec3 middle;
    float chord;
    float pitch;  ///< Degrees.
    Vec3 up = kUp;
};

float TipX(const SpoilerBench& bench, const Wing& wing) { return wing.span.y * bench.HalfWidth(); }

// Expects x in metres and a span that ends away from the centre line, as it divides by the tip's
// x. Sweep and rise grow with the square of the distance: halfway out they reach a quarter.
Rib RibAt(const SpoilerBench& bench, const Wing& wing, float x) {
    const float out = x / TipX(bench, wing);
    // Full out to a quarter of the span and gone at 0.6. The chord grows by the same amount, half
    // of it at either edge.
    const float dip = wing.spoon * (1 - glm::smoothstep(0.25f, 0.6f, out));
    // The highest point under the wing, so that a sloping deck cannot swallow its leading edge.
    const float deck = std::max(bench.Deck(0, 0), bench.Deck(0, wing.overhang - wing.chord));
    // Sweep aside, taper shrinks a rib about its middle. With the default chord of 0.22 and
    // overhang of 0.03 the middle lies at -0.08, which puts the trailing edge of the centre rib at
    // 0.03.
    return {.middle = {x, deck + wing.height + wing.rise * out * out - dip,
                       wing.overhang - wing.chord / 2 + wing.sweep * out * out},
            .chord = wing.chord * std::lerp(1.0f, wing.taper, out * out) + dip,
            .pitch = wing.pitch};
}

/// From the trailing edge over the top and back underneath. It is cambered downwards, to press on the road.
Section Aerofoil(const Rib& rib, float thickness) {
    // Fractions of the chord from the leading edge, and of the thickness there.
    constexpr std::array<Vec2, 6> kShape{
        {{1, 0.1f}, {0.75f, 0.5f}, {0.45f, 0.9f}, {0.2f, 1}, {0.05f, 0.6f}, {0, 0}}};
    constexpr float kCamber = 0.05f;
    constexpr int kNose = kShape.size() - 1;
    Section section;
    // Counts from the top of the trailing edge (-5) to the nose (0) and back along the underside
    // (5). The nose comes up once, which makes 11 points.
    for (int i = -kNose; i <= kNose; ++i) {
        const Vec2 shape = kShape[kNose - std::abs(i)];
        const float back = (shape.x - 0.5f) * rib.chord;
        // Pitch is a shear, so the section keeps its exact chord in z. With a chord of 0.2 and a
        // pitch of 8 degrees the tail rises by 0.014, and camber adds another 0.01 at both ends.
        const float spine = back * std::tan(glm::radians(rib.pitch)) + 4 * kCamber * back * back / rib.chord;
        const float skin = (i < 0 ? 0.5f : -0.5f) * shape.y * thickness;
        section.push_back(rib.middle + Vec3(0, 0, back) + rib.up * (spine + skin));
    }
    // Closes the blunt trailing edge; the loft does not join the last row to the first by itself.
    section.push_back(section.front());
    return section;
}

/// Moves a section forward or back until it is on the seat, and down onto the paint.
Section Planted(const SpoilerBench& bench, Section section) {
    constexpr float kMargin = 0.015f;
    // These are copies, so they hold the old extent while the loop below overwrites the points.
    const auto [front, back] = std::ranges::minmax(section, {}, [](Vec3 point) { return point.z; });
    // The back only ever moves forward. The length is kept unless the front would leave the seat:
    // with a depth of 0.3, a section from -0.4 to -0.25 is squeezed into -0.3 to -0.25. The old
    // heights are dropped, so callers may pass any.
    const float newBack = std::min(back.z, bench.Edge(back.x) - kMargin);
    const float newFront = std::max(newBack - (back.z - front.z), -bench.Depth());
    for (Vec3& point : section)
        point =
            bench.Foot(point.x, std::lerp(newFront, newBack, engine::InverseLerp(front.z, back.z, point.z)));
    return section;
}

/// Carries a wing on from its last rib, round a bend and down to the body.
void BendDown(const SpoilerBench& bench, const Wing& wing, const Rib& last, std::vector<Section>& sections) {
    constexpr int kSteps = 5;
    const float tipX = TipX(bench, wing);
    // The bend takes at most 70% of the way down, which leaves a stretch of leg between it and the
    // foot.
    const float drop = std::min(wing.hoop, 0.7f * (last.middle.y - bench.Deck(tipX, -bench.Depth())));
    Rib rib = last;
    for (int step = 1; step <= kSteps; ++step) {
        const float share = static_cast<float>(step) / kSteps;
        rib.up = {std::sin(share * kPi / 2), std::cos(share * kPi / 2), 0};
        // A quarter of an ellipse. It stops one thickness short of the tip, so that the skin, and
        // the thicker foot as well, stay within the span.
        rib.middle = last.middle + Vec3(rib.up.x * (wing.hoop - wing.thickness), (rib.up.y - 1) * drop, 0);
        rib.pitch = last.pitch * (1 - share);
        sections.push_back(Aerofoil(rib, wing.thickness));
    }
    rib.chord *= 1.25f;
    const Section foot = Planted(bench, Aerofoil(rib, wing.thickness * 1.4f));

    // The whole leg leans towards its foot, or it would have a kink at the ankle.
    const float lean = foot[foot.size() / 2].z - (last.middle.z - last.chord / 2);
    const float heelLean = foot.front().z - (last.middle.z + last.chord / 2);
    // The foot is not in the list yet, so the last `kSteps` sections are just the bend. Each
    // shifts in proportion to how far down it is, its front by `lean` and its back by `heelLean`.
    for (Section& section : std::span(sections).last(kSteps)) {
        const float down = engine::InverseLerp(last.middle.y, foot.front().y, section[section.size() / 2].y);
        for (Vec3& point : section)
            point.z += down * std::lerp(lean, heelLean, (point.z - last.middle.z) / last.chord + 0.5f);
    }
    sections.push_back(foot);
}

/// A post's streamlined cut; `chord` runs from its front to its back.
Section Strut(Vec3 middle, Vec3 chord, float thickness) {
    // Halves of the chord and of the thickness, from the back round to the back again. It is
    // thickest at 35% of the way from the front.
    constexpr std::array<Vec2, 9> kShape{{{1, 0},
                                          {0.7f, 0.9f},
                                          {-0.3f, 1},
                                          {-0.85f, 0.8f},
                                          {-1, 0},
                                          {-0.85f, -0.8f},
                                          {-0.3f, -1},
                                          {0.7f, -0.9f},
                                          {1, 0}}};
    Section section;
    for (const Vec2& point : kShape)
        section.push_back(middle + (chord * point.x + kRight * thickness * point.y) / 2.0f);
    return section;
}

void AddPost(SpoilerBench& bench, const Wing& wing, const SpoilerDesign::Post& post) {
    constexpr float kRake = 0.35f;  // Forwards, for each metre down.
    // `at` is a share of the seat's half-width, not of the wing's span.
    const Rib rib = RibAt(bench, wing, post.at * bench.HalfWidth());
    const float footX = post.footAt.value_or(post.at) * bench.HalfWidth();
    // A swan neck has to pass in front of the leading edge with room for its own chord.
    const float reach = post.swanNeck ? rib.chord / 2 + post.chord.y : 0;
    // The foot stands ahead of the top, by 0.0525 for a height of 0.15, but not so far that half
    // its chord would leave the seat.
    const float footZ =
        std::max(rib.middle.z - reach - wing.height * kRake, post.chord.x / 2 - bench.Depth());
    const auto level = [&](Vec3 middle, float chord) { return Strut(middle, {0, 0, chord}, post.thickness); };

    std::vector<Section> sections{Planted(bench, level({footX, 0, footZ}, post.chord.x))};
    if (post.swanNeck) {
        constexpr int kSteps = 6;
        const float radius = reach / 2;
        for (int step = 0; step <= kSteps; ++step) {
            const float angle = kPi * static_cast<float>(step) / kSteps;
            // Runs from the front of the arc over its top to the rib's middle, so the neck enters
            // the wing from above. The chord points along the spoke to the arc's centre and is 30%
            // shorter at the top.
            const Vec3 spoke(0, std::sin(angle), -std::cos(angle));
            const Vec3 middle = rib.middle + Vec3(0, 0, -radius) + spoke * Vec3(0, 0.7f, 1) * radius;
            sections.push_back(Strut(middle, -spoke * post.chord.y * (1 - 0.3f * spoke.y), post.thickness));
        }
    } else {
        // The top ends inside the wing, and the shear below tilts it to match the pitch, so no gap
        // opens.
        sections.push_back(level(rib.middle, post.chord.y));
        for (Vec3& point : sections.back())
            point.y += (point.z - rib.middle.z) * std::tan(glm::radians(rib.pitch));
    }
    bench.AddLoft(sections, post.material);

    if (post.material == SpoilerDesign::Material::Paint) return;
    // A pad a little larger than the foot, planted on its own. With a scale of 1 it shows 0.012
    // above the paint, as its base is sunk by 0.006.
    const Section pad =
        Planted(bench, Strut({footX, 0, footZ}, {0, 0, post.chord.x + 0.02f}, post.thickness + 0.035f));
    Section padTop = pad;
    for (Vec3& point : padTop) point.y += 0.018f;
    bench.AddLoft({pad, padTop}, SpoilerDesign::Material::Carbon);
}

}  // namespace

void AddWing(SpoilerBench& bench, const Wing& wing) {
    constexpr int kRibs = 9;
    const float rootX = wing.span.x * bench.HalfWidth();
    // Leaves the outermost part of the span to the bend.
    const float endX = TipX(bench, wing) - wing.hoop;
    std::vector<Section> sections;
    for (int i = 0; i < kRibs; ++i) {
        // A root at exactly 0 makes AddLoft join the wing to its mirror image instead of capping
        // it.
        const float x = std::lerp(rootX, endX, static_cast<float>(i) / (kRibs - 1));
        sections.push_back(Aerofoil(RibAt(bench, wing, x), wing.thickness));
    }
    const Rib end = RibAt(bench, wing, endX);
    if (wing.hoop > 0) BendDown(bench, wing, end, sections);
    bench.AddLoft(sections, wing.material);

    for (const auto& post : wing.posts) AddPost(bench, wing, post);
    if (wing.plate.empty()) return;
    Section outline;
    // A corner is given as (back, up), hence y before x.
    for (const Vec2& corner : wing.plate) outline.push_back(end.middle + Vec3(0, corner.y, corner.x));
    bench.AddPlate(outline, 0.01f, wing.plateMaterial);
}

}  // namespace art
