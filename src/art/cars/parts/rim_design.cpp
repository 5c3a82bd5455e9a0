/*
 * Reads a rim's design from a data node into RimDesign, rejecting values that the geometry could
 * not be built from. The decoder of the whole design hands its nested parts to the static ones
 * above it, which are out of reach of other sources. Lengths stay in millimetres and angles in
 * degrees.
 */
#include "art/cars/parts/rim_design.h"

#include "engine/core/bounded_fields.h"

namespace art {

using engine::DataNode;
using engine::FieldReader;

static void Decode(const DataNode& node, RimDesign::Face& face) {
    // Written as a bare list of three numbers in this order: 22, 6, 0 gives the defaults.
    const auto depths = node.As<std::array<float, 3>>();
    face = {.hubDepth = depths[0], .edgeDepth = depths[1], .bow = depths[2]};
}

static void Decode(const DataNode& node, RimDesign::Section& section) {
    using enum RimDesign::Section;
    section = engine::Choose<RimDesign::Section>(
        node, {{"flat", Flat}, {"ridge", Ridge}, {"channel", Channel}, {"round", Round}, {"blade", Blade}});
}

static void Decode(const DataNode& node, RimDesign::Hub& hub) {
    using enum RimDesign::Hub;
    hub = engine::Choose<RimDesign::Hub>(
        node,
        {{"lugs", Lugs}, {"centreLock", CentreLock}, {"dome", Dome}, {"cover", Cover}, {"spinner", Spinner}});
}

static void Decode(const DataNode& node, RimDesign::Spokes& spokes) {
    FieldReader fields(node);
    ReadWithin(fields, "count", spokes.count, 1, 60);
    fields.Require("path", spokes.path);
    fields.Read("section", spokes.section);
    fields.Read("paired", spokes.paired);
    fields.Read("curved", spokes.curved);
    fields.Read("turn", spokes.turn);
    fields.Read("sink", spokes.sink);
    fields.Finish();
    // A spoke is stretched between successive points, so one point would have no length.
    if (spokes.path.size() < 2) node.Fail("a path needs two points or more");
    for (const engine::Vec3& point : spokes.path) {
        // The height up the spoke is the root of radius squared minus aside squared. Radius 100
        // with 60 aside gives 80; an aside as large as the radius would leave nothing or a
        // negative under the root.
        if (std::abs(point.y) >= point.x) node.Fail("a point lies further aside than its radius");
    }
}

static void Decode(const DataNode& node, RimDesign::Plate& plate) {
    FieldReader fields(node);
    ReadWithin(fields, "count", plate.count, 3, 30);
    fields.Read("band", plate.band);
    fields.Require("window", plate.window);
    fields.Read("opening", plate.opening);
    // The window's outline divides by this, so it must stay above zero.
    ReadWithin(fields, "roundness", plate.roundness, 0.1f, 2);
    fields.Read("twist", plate.twist);
    fields.Read("turn", plate.turn);
    fields.Read("sink", plate.sink);
    fields.Finish();
    // Comparing with less_equal makes equal neighbours fail too, so the radii must strictly rise:
    // 60, 100, 200, 220 passes, but 60, 60, 200, 220 does not, as its frame would have no width at
    // the inner end.
    if (!std::ranges::is_sorted(std::array{plate.band.x, plate.window.x, plate.window.y, plate.band.y},
                                std::less_equal()))
        node.Fail("the windows must lie within the band");
}

void Decode(const DataNode& node, RimDesign& design) {
    FieldReader fields(node);
    fields.Read("face", design.face);
    ReadWithin(fields, "lip", design.lip, 8, 70);
    ReadWithin(fields, "rivets", design.rivets, 0, 60);
    fields.Read("hub", design.hub);
    ReadWithin(fields, "hubRadius", design.hubRadius, 30, 140);
    ReadWithin(fields, "lugs", design.lugs, 3, 8);
    fields.Read("spokes", design.spokes);
    fields.Read("plates", design.plates);
    fields.Read("rings", design.rings);
    fields.Finish();
}

}  // namespace art
