/*
 * Reads one design and builds its lips, wings and fins on a bench fitted to the seat, which then
 * returns both sides in the car's space. A lip is lofted from sections that LipSection works out
 * for any place across the car, and its stays use the same function to find the ramp they hold.
 * Fins are flat plates.
 */
#include "art/cars/parts/spoilers.h"

#include "art/cars/parts/design_list.h"
#include "art/cars/parts/spoiler_wing.h"

namespace art {
namespace {

using Section = SpoilerBench::Section;
using Lip = SpoilerDesign::Lip;

/// From the front foot up the ramp, over the tip and down the back.
Section LipSection(const SpoilerBench& bench, const Lip& lip, float across) {
    constexpr int kRampSteps = 4;
    constexpr float kTipThickness = 0.012f;
    constexpr float kVisor = 0.09f;  // On a roof it reaches out over the rear window.
    const float overhang = lip.overhang + (bench.IsRoof() && lip.scoop > 0 ? kVisor : 0);
    const float x = across * bench.HalfWidth();
    const float faded = engine::InverseLerp(lip.span.y - lip.fade, lip.span.y, across);
    // At the end of the span 15% of the height is left. The notch is measured across the seat, not
    // the span: full up to 0.25 and gone at 0.42.
    const float fullness =
        (1 - 0.85f * faded * faded) * (1 - lip.notch * (1 - glm::smoothstep(0.25f, 0.42f, across)));
    const float backZ = bench.Edge(x) - 0.005f;

    const Vec3 front = bench.Foot(x, std::max(backZ - lip.length, -bench.Depth()));
    const Vec3 back = bench.Foot(x, backZ);
    // The tip's thickness is added outside the fullness, so a ramp that is notched right away
    // still has an edge.
    const Vec3 tip(x, bench.Deck(x, backZ) + lip.height * fullness + kTipThickness,
                   backZ + overhang * fullness);
    // The control point of the curve below. With a scoop of 0 it is the midpoint, which gives a
    // straight ramp; with 1 it lies three quarters of the way to the back foot.
    const Vec3 hollow = glm::mix((front + tip) / 2.0f, back + Vec3(0, kTipThickness, 0), lip.scoop * 0.75f);

    Section section;
    for (int step = 0; step <= kRampSteps; ++step) {
        const float t = static_cast<float>(step) / kRampSteps;
        // A quadratic Bezier curve by repeated mixing; at the last step it reaches the tip
        // exactly.
        section.push_back(glm::mix(glm::mix(front, hollow, t), glm::mix(hollow, tip, t), t));
    }
    const Vec3 underTip = tip + Vec3(0, -kTipThickness, kTipThickness / 2);
    // The ramp already ended at the tip, so both edges are now doubled and come out sharp. The
    // outline stays open between the feet, which are under the paint. Every section has 9 points,
    // as AddLoft requires.
    section.insert(section.end(), {tip, underTip, underTip, back});
    return section;
}

void AddLip(SpoilerBench& bench, const Lip& lip) {
    constexpr int kSections = 14;
    std::vector<Section> sections;
    for (int i = 0; i < kSections; ++i) {
        const float across = std::lerp(lip.span.x, lip.span.y, static_cast<float>(i) / (kSections - 1));
        sections.push_back(LipSection(bench, lip, across));
    }
    bench.AddLoft(sections, lip.material);

    for (int stay = 0; stay < lip.stays; ++stay) {
        // Centres each stay in an equal share of the span: two of them on a full span stand at
        // 0.25 and 0.75.
        const float across = lip.span.y * (static_cast<float>(stay) + 0.5f) / static_cast<float>(lip.stays);
        const Section section = LipSection(bench, lip, across);
        // Slightly below the highest point, so that the rod ends in the lip and does not poke
        // through it.
        const Vec3 top =
            std::ranges::max(section, {}, [](Vec3 point) { return point.y; }) - Vec3(0, 0.015f, 0);
        const Vec3 foot = bench.Foot(top.x, std::max(-lip.length - lip.height, -bench.Depth()));
        const Vec3 girth(0, 0, 0.018f);
        bench.AddPlate({foot, foot + girth, top, top - girth}, 0.012f, SpoilerDesign::Material::Alloy);
    }
}

void AddFin(SpoilerBench& bench, const SpoilerDesign::Fin& fin) {
    const float x = fin.at * bench.HalfWidth();
    // Keeps the front foot on the seat.
    const float length = std::min(fin.length, bench.Depth());
    const Vec3 front = bench.Foot(x, -length);
    const Vec3 back = bench.Foot(x, bench.Edge(x));
    // Measured from the centre line like a wing, so that the two meet on any deck.
    const Vec3 peak(x, std::max(bench.Deck(0, 0), bench.Deck(0, -length / 3)) + fin.height, fin.overhang);
    // Up the back to the peak, then forward along a nearly level top a third of the length long,
    // and down to the front foot. The upper third of the rear edge is upright.
    bench.AddPlate({front, back, peak - Vec3(0, fin.height / 3, 0), peak, peak - Vec3(0, 0.01f, length / 3)},
                   0.018f, fin.material);
}

}  // namespace

MeshData BuildSpoiler(const engine::Assets& assets, int index, const SpoilerSeat& seat) {
    const auto design = ReadDesign(assets, "cars/parts/spoilers.yaml", index).As<SpoilerDesign>();
    // Holds a reference to the seat, which lasts for the whole call; its `heightAt` must be set,
    // as each foot asks for the deck's height.
    SpoilerBench bench(seat);
    for (const auto& lip : design.lips) AddLip(bench, lip);
    for (const auto& wing : design.wings) AddWing(bench, wing);
    for (const auto& fin : design.fins) AddFin(bench, fin);
    return bench.Assemble();
}

}  // namespace art
