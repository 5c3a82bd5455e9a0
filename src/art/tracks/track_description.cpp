/*
 * Reads a track's YAML into a `TrackDescription` and refuses what doesn't fit. Each struct starts
 * from its defaults, and a reader replaces only the fields that the data gives. Every reader takes
 * its fields by name, and `Finish` then rejects whatever is left over, so a new field has to be
 * read before that call. Checks that compare two fields come after both are read, and so they also
 * hold for defaults.
 */
#include "art/tracks/track_description.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/bounded_fields.h"
#include "engine/core/layered_data.h"

namespace art {
namespace {

using engine::DataEntry;
using engine::DataNode;
using engine::FieldReader;
using engine::ReadWithin;

// Passed to `ReadLayeredData` as its limit on `bases`.
constexpr int kMaxBases = 4;
// The message in `ReadTrees` spells this number out as a word, so change the two together.
constexpr int kMaxTreeKinds = 4;
constexpr int kMaxLandmarks = 48;

/// Reads a section, which may be absent, and refuses fields that nobody asked for.
template <class Read>
void Section(FieldReader& owner, std::string_view name, Read read) {
    // An absent section is read as an empty one: `read` still runs, leaves the defaults in place
    // and makes its checks on them.
    const DataNode* node = owner.Take(name);
    FieldReader fields(node ? *node : DataNode());
    read(fields);
    fields.Finish();
}

// The sun may stand as low as 20 degrees below the horizon, for night, but stops short of straight
// up. The azimuth has no range, as `TowardsSun` takes its sine and cosine: 400 points the same way
// as 40.
SunDesign ReadSun(FieldReader& fields) {
    SunDesign sun;
    ReadWithin(fields, "elevation", sun.elevation, -20.0f, 89.0f);
    fields.Read("azimuth", sun.azimuth);
    fields.Read("color", sun.color);
    ReadWithin(fields, "intensity", sun.intensity, 0.0f, 8.0f);
    ReadWithin(fields, "disc", sun.discSize, 0.0f, 4.0f);
    return sun;
}

// Cloud cover and stars are shares from 0 to 1, while the cloud scale is kept well above zero.
SkyDesign ReadSky(FieldReader& fields) {
    SkyDesign sky;
    fields.Read("zenith", sky.zenith);
    fields.Read("horizon", sky.horizon);
    fields.Read("glow", sky.glow);
    ReadWithin(fields, "clouds", sky.clouds, 0.0f, 1.0f);
    ReadWithin(fields, "cloudScale", sky.cloudScale, 0.2f, 5.0f);
    fields.Read("cloudLit", sky.cloudLit);
    fields.Read("cloudShade", sky.cloudShade);
    ReadWithin(fields, "stars", sky.stars, 0.0f, 1.0f);
    return sky;
}

// The fog's range is narrow because it counts per metre: the default is 0.0012 and the most
// allowed is 0.02.
AirDesign ReadAir(FieldReader& fields) {
    AirDesign air;
    fields.Read("skyLight", air.skyLight);
    fields.Read("groundLight", air.groundLight);
    ReadWithin(fields, "ambient", air.ambient, 0.0f, 4.0f);
    fields.Read("fog", air.fog);
    fields.Read("sunFog", air.sunFog);
    ReadWithin(fields, "fogDensity", air.fogDensity, 0.0f, 0.02f);
    return air;
}

// Hills may be flat but not negative. Tilt and sea level have no range here, since the default
// level of -1000 is itself what stands for no sea.
GroundDesign ReadGround(FieldReader& fields) {
    GroundDesign ground;
    fields.Read("grass", ground.grass);
    fields.Read("grassDry", ground.grassDry);
    fields.Read("runoff", ground.runoff);
    fields.Read("rock", ground.rock);
    ReadWithin(fields, "hills", ground.hills, 0.0f, 120.0f);
    ReadWithin(fields, "farHills", ground.farHills, 0.0f, 400.0f);
    fields.Read("farHillColor", ground.farHillColor);
    fields.Read("tilt", ground.tilt);
    fields.Read("seaLevel", ground.seaLevel);
    fields.Read("sea", ground.sea);
    return ground;
}

// Used for both sides of the road, so that they understand the same words.
BarrierKind ReadBarrier(const DataNode& node) {
    return engine::Choose<BarrierKind>(
        node,
        {{"concrete", BarrierKind::Concrete}, {"tyres", BarrierKind::Tyres}, {"rail", BarrierKind::Rail}});
}

RoadDesign ReadRoad(FieldReader& fields) {
    RoadDesign road;
    fields.Read("asphalt", road.asphalt);
    ReadWithin(fields, "wear", road.wear, 0.0f, 1.0f);
    fields.Read("paint", road.paint);
    fields.Read("kerb", road.kerb);
    fields.Read("kerbStripe", road.kerbStripe);
    // The least runoff, on the narrowest road of 10 m, puts the barrier 5 + 2.5 = 7.5 m from the
    // middle.
    ReadWithin(fields, "runoff", road.runoff, 2.5f, 12.0f);
    // Without the field the default stays: concrete on the outside, rail on the inside.
    if (const DataNode* kind = fields.Take("outside")) road.outside = ReadBarrier(*kind);
    if (const DataNode* kind = fields.Take("inside")) road.inside = ReadBarrier(*kind);
    fields.Read("barrier", road.barrier);
    fields.Read("barrierStripe", road.barrierStripe);
    fields.Read("chevron", road.chevron);
    ReadWithin(fields, "lampEvery", road.lampEvery, 0.0f, 200.0f);
    // Zero passes because it means no lamps. A spacing of 10 is within the range above but fails
    // here, while 15 passes.
    if (road.lampEvery > 0 && road.lampEvery < 15) fields.Node().Fail("lamps need 15 m or more between them");
    fields.Read("lamp", road.lamp);
    return road;
}

// The default count is 900 and the default list of kinds is empty. A description without trees
// must therefore say so with a count of 0; leaving the whole section out fails the last check.
TreeDesign ReadTrees(FieldReader& fields) {
    TreeDesign trees;
    if (const DataNode* kinds = fields.Take("kinds")) {
        for (const DataNode& kind : kinds->Items()) {
            trees.kinds.push_back(engine::Choose<TreeKind>(kind, {{"pine", TreeKind::Pine},
                                                                  {"tallPine", TreeKind::TallPine},
                                                                  {"broadleaf", TreeKind::Broadleaf},
                                                                  {"round", TreeKind::Round},
                                                                  {"palm", TreeKind::Palm},
                                                                  {"bush", TreeKind::Bush}}));
        }
        // Counts entries, not different kinds: pine, pine and bush make three. A repeated kind is
        // kept.
        if (std::ssize(trees.kinds) > kMaxTreeKinds) kinds->Fail("there can be four kinds of tree at most");
    }
    ReadWithin(fields, "count", trees.count, 0, 4000);
    ReadWithin(fields, "minHeight", trees.minHeight, 1.0f, 40.0f);
    ReadWithin(fields, "maxHeight", trees.maxHeight, 1.0f, 40.0f);
    ReadWithin(fields, "nearest", trees.nearest, 8.0f, 200.0f);
    ReadWithin(fields, "farthest", trees.farthest, 20.0f, 600.0f);
    fields.Read("leaf", trees.leaf);
    fields.Read("leafLit", trees.leafLit);
    fields.Read("light", trees.light);
    ReadWithin(fields, "clearing", trees.clearing, -1.0f, 1.0f);
    // The defaults take part: a `minHeight` of 20 given alone fails against the default
    // `maxHeight` of 15. Equal heights are allowed.
    if (trees.maxHeight < trees.minHeight) fields.Node().Fail("maxHeight is below minHeight");
    // Stricter than the heights, as equal distances would leave no band to plant in. A `nearest`
    // of 150 needs a `farthest` too, since the default is 140.
    if (trees.farthest <= trees.nearest) fields.Node().Fail("farthest is not beyond nearest");
    if (trees.count > 0 && trees.kinds.empty()) fields.Node().Fail("trees need at least one kind");
    return trees;
}

// A spread of 180 reaches all the way round, as it counts degrees to either side of the azimuth.
SkylineDesign ReadSkyline(FieldReader& fields) {
    SkylineDesign city;
    ReadWithin(fields, "count", city.count, 0, 400);
    ReadWithin(fields, "distance", city.distance, 100.0f, 1200.0f);
    ReadWithin(fields, "depth", city.depth, 10.0f, 600.0f);
    fields.Read("azimuth", city.azimuth);
    ReadWithin(fields, "spread", city.spread, 1.0f, 180.0f);
    ReadWithin(fields, "minHeight", city.minHeight, 4.0f, 300.0f);
    ReadWithin(fields, "maxHeight", city.maxHeight, 4.0f, 400.0f);
    fields.Read("wall", city.wall);
    fields.Read("window", city.window);
    ReadWithin(fields, "litShare", city.litShare, 0.0f, 1.0f);
    ReadWithin(fields, "glow", city.glow, 0.0f, 4.0f);
    // As with trees, a `minHeight` of 100 given alone fails, because the default `maxHeight` is
    // 90.
    if (city.maxHeight < city.minHeight) fields.Node().Fail("maxHeight is below minHeight");
    return city;
}

// Each landmark has a reader of its own and finishes it, so a misspelt field is caught in the
// landmark that holds it. Only `kind` and `at` are required.
Landmark ReadLandmark(const DataNode& node) {
    FieldReader fields(node);
    Landmark mark;
    mark.kind =
        engine::Choose<LandmarkKind>(fields.TakeRequired("kind"), {{"grandstand", LandmarkKind::Grandstand},
                                                                   {"pits", LandmarkKind::Pits},
                                                                   {"tower", LandmarkKind::Tower},
                                                                   {"crane", LandmarkKind::Crane},
                                                                   {"containers", LandmarkKind::Containers},
                                                                   {"hangar", LandmarkKind::Hangar},
                                                                   {"tanks", LandmarkKind::Tanks},
                                                                   {"rocks", LandmarkKind::Rocks},
                                                                   {"billboard", LandmarkKind::Billboard},
                                                                   {"arch", LandmarkKind::Arch},
                                                                   {"lighthouse", LandmarkKind::Lighthouse},
                                                                   {"houses", LandmarkKind::Houses},
                                                                   {"towers", LandmarkKind::Towers}});
    fields.Require("at", mark.at);
    // The sign is the side: it multiplies distances across the road. Left is the default.
    if (const DataNode* side = fields.Take("side")) {
        mark.side = engine::Choose<float>(*side, {{"left", -1.0f}, {"right", 1.0f}});
    }
    ReadWithin(fields, "offset", mark.offset, 0.0f, 200.0f);
    ReadWithin(fields, "length", mark.length, 2.0f, 300.0f);
    ReadWithin(fields, "size", mark.size, 0.2f, 5.0f);
    fields.Read("color", mark.color);
    fields.Read("accent", mark.accent);
    ReadWithin(fields, "glow", mark.glow, 0.0f, 8.0f);
    fields.Finish();
    return mark;
}

std::vector<engine::Vec3> ReadOutline(const DataNode& node) {
    std::vector<engine::Vec3> outline;
    for (const DataNode& item : node.Items()) {
        if (item.Items().size() != 2 && item.Items().size() != 3)
            item.Fail("a point is [x, z] or [x, z, height]");
        const auto number = [&](std::size_t i) { return item.Items()[i].As<float>(); };
        // The file puts height last, the vector puts it in y: [10, 20, 3] becomes (10, 3, 20), and
        // [10, 20] becomes (10, 0, 20).
        outline.push_back({number(0), item.Items().size() == 3 ? number(2) : 0.0f, number(1)});
    }
    if (outline.size() < 4) node.Fail("an outline needs four points or more");
    // The last point is compared with the first, as the lap closes by itself: an outline must not
    // end by repeating its start. Heights are ignored, so two points straight above each other
    // also count as a repeat. Each item gave exactly one point, so `i` fits both lists.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const engine::Vec3 next = outline[(i + 1) % outline.size()];
        if (glm::distance(engine::Vec2(outline[i].x, outline[i].z), engine::Vec2(next.x, next.z)) < 1e-3f)
            node.Items()[i].Fail("this point repeats the next");
    }
    return outline;
}

}  // namespace

// The outline is the only field required at this level; everything else can fall back on a
// default, subject to the checks in the sections.
TrackDescription ReadTrackDescription(const engine::Assets& assets, std::string_view name) {
    const DataNode node = engine::ReadLayeredData(assets, "tracks", name, kMaxBases);
    TrackDescription track;
    track.file = fmt::format("tracks/{}.yaml", name);

    FieldReader fields(node);
    // Already used by `ReadLayeredData`. It is taken and dropped here so that `Finish` doesn't
    // refuse it.
    fields.Take("bases");
    int seed = 1;
    fields.Read("seed", seed);
    // Negative seeds are valid and wrap round: -1 becomes 4294967295.
    track.seed = static_cast<std::uint32_t>(seed);
    // With the section length in `BuildTrack`, this range means from 2 to 24 sections.
    ReadWithin(fields, "length", track.length, 400.0f, 4000.0f);
    ReadWithin(fields, "width", track.width, 10.0f, 24.0f);
    track.outline = ReadOutline(fields.TakeRequired("outline"));
    ReadWithin(fields, "start", track.startShare, 0.0f, 1.0f);
    Section(fields, "sun", [&](FieldReader& section) { track.sun = ReadSun(section); });
    Section(fields, "sky", [&](FieldReader& section) { track.sky = ReadSky(section); });
    Section(fields, "air", [&](FieldReader& section) { track.air = ReadAir(section); });
    Section(fields, "ground", [&](FieldReader& section) { track.ground = ReadGround(section); });
    Section(fields, "road", [&](FieldReader& section) { track.road = ReadRoad(section); });
    Section(fields, "trees", [&](FieldReader& section) { track.trees = ReadTrees(section); });
    Section(fields, "skyline", [&](FieldReader& section) { track.skyline = ReadSkyline(section); });
    if (const DataNode* marks = fields.Take("landmarks")) {
        for (const DataNode& mark : marks->Items()) track.landmarks.push_back(ReadLandmark(mark));
        // Checked after all are read, so an error inside a landmark is reported first. 48 pass and
        // 49 fail.
        if (std::ssize(track.landmarks) > kMaxLandmarks) marks->Fail("too many landmarks");
    }
    fields.Finish();
    return track;
}

}  // namespace art
