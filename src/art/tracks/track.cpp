/*
 * Turns a track's description into the meshes, colliders, pictures and light that make up a
 * `Track`. `BuildTrack` fills one set of mesh builders for each stretch of the lap, then joins
 * each set into a mesh with five submeshes. Shadow casters are gathered along the way, from
 * landmarks, trees and barriers, and the ground's light is baked from them only once the list is
 * complete. `ReadTrackOutline` repeats just the first steps, so its line is the same as the built
 * track's.
 */
#include "art/tracks/track.h"

#include "art/tracks/city_blocks.h"
#include "art/tracks/landmarks.h"
#include "art/tracks/road_surface.h"
#include "art/tracks/row_plan.h"
#include "art/tracks/scenery.h"
#include "art/tracks/sky_panorama.h"
#include "art/tracks/static_shadow.h"
#include "art/tracks/terrain.h"
#include "art/tracks/track_description.h"
#include "art/tracks/track_kit.h"
#include "art/tracks/tree_atlas.h"

namespace art {
namespace {

constexpr float kSectionLength = 170;
constexpr float kShadowMargin = 70;   ///< Beyond the world, where the baked light still reaches.
constexpr long kWallShadowEvery = 2;  ///< Samples.
/// Metres between the drawn road's rows at most: its glint is lit at the vertices and turns with the eye.
constexpr float kGlossyLongest = 4.5f;

/// Appends `part`'s triangles as they are, and ends a submesh after them.
void Concatenate(engine::MeshData& into, const engine::MeshData& part) {
    // Must be taken before the inserts below: the part's indices count from its own first vertex.
    // With 100 vertices already in `into`, index 3 becomes 103.
    const auto first = static_cast<std::uint32_t>(into.positions.size());
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    into.surfaces.insert(into.surfaces.end(), part.surfaces.begin(), part.surfaces.end());
    for (const std::uint32_t index : part.indices) into.indices.push_back(first + index);
}

// A unit vector: azimuth 0 points to +z and 90 to +x. Elevation 30 with azimuth 90 gives about
// (0.87, 0.5, 0). Below the horizon, y is negative.
Vec3 TowardsSun(const SunDesign& sun) {
    const float e = glm::radians(sun.elevation);
    const float a = glm::radians(sun.azimuth);
    return {std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}

// The mirrored sky colours come from the sky's design, so reflections agree with the sky that is
// painted. `ambient` is passed on apart and not multiplied in here.
TrackLight LightOf(const TrackDescription& track) {
    const AirDesign& air = track.air;
    return {.towardsSun = TowardsSun(track.sun),
            .sun = track.sun.color,
            .sunIntensity = track.sun.intensity,
            .skyLight = air.skyLight,
            .groundLight = air.groundLight,
            .ambient = air.ambient,
            .fog = air.fog,
            .sunFog = air.sunFog,
            .fogDensity = air.fogDensity,
            .reflectedGround = Shade(air.groundLight, 0.6f),
            .reflectedSky = track.sky.zenith,
            .reflectedHorizon = track.sky.horizon,
            .reflectedSunHorizon = track.sky.glow,
            .lamps = track.road.lamp};
}

/// What the ground picture's smallest mipmap holds, squared as the ground shader does.
float MeanShade(const engine::Pixmap& picture) {
    // Only red is read, so the picture counts as grey. It needs at least one pixel, since the sum
    // is divided by their number. If every pixel is 128, the mean is 0.502 and the result 0.252.
    double sum = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) sum += picture.At(x, y).r;
    const auto mean = static_cast<float>(sum / (255.0 * picture.width * picture.height));
    return mean * mean;
}

// What one stretch of the lap collects before it is joined. The two ground builders end up in the
// collider alone and are not drawn.
struct SectionParts {
    MeshBuilder road;
    MeshBuilder verge;
    // The same at every even row, for the physics.
    MeshBuilder groundRoad;
    MeshBuilder groundVerge;
    MeshBuilder rocks;  ///< Drawn with the verge, but not driven on.
    MeshBuilder barriers;
    MeshBuilder props;
    engine::MeshData trees;
};

}  // namespace

Track BuildTrack(const engine::Assets& assets, std::string_view name) {
    const TrackDescription description = ReadTrackDescription(assets, name);
    const TrackPath path(description.outline, description.length, description.startShare);
    const Land land(path, description);
    engine::Random random(description.seed);

    Track track;
    track.layout = LayOut(path, description.width, description.road.runoff);
    track.light = LightOf(description);
    const engine::Bounds& world = track.layout.world;

    // Rounds to whole sections and then stretches them to fill the lap: 1260 m gives 7.4, so 7
    // sections of 180 m.
    const int count = std::max(1, static_cast<int>(std::lround(path.Length() / kSectionLength)));
    const float share = path.Length() / static_cast<float>(count);
    std::vector<SectionParts> sections(static_cast<std::size_t>(count));
    // Adding a lap first lets distances down to one lap behind the line wrap: on 1260 m with 180 m
    // sections, -30 becomes 1230 and falls in section 6. The clamp catches rounding at the lap's
    // very end, which could give `count` itself.
    const auto sectionOf = [&](float distance) -> SectionParts& {
        const int index = static_cast<int>(std::fmod(distance + path.Length(), path.Length()) / share);
        return sections[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
    };
    const RowTolerance tolerance{.reach = BarrierOffset(description.width, description.road.runoff) +
                                          kVergeBeyond};
    for (int i = 0; i < count; ++i) {
        const Stretch stretch{static_cast<float>(i) * share, static_cast<float>(i + 1) * share};
        SectionParts& parts = sections[static_cast<std::size_t>(i)];
        // The road gets the kept rows with more filled in between, the barriers only the kept
        // ones, and the verge is given both lists.
        const std::vector<float> even = EvenRows(path, stretch);
        const std::vector<float> rows = KeptRows(path, even, tolerance);
        const std::vector<float> roadRows = Filled(even, rows, kGlossyLongest);
        BuildRoad(parts.road, path, description, roadRows);
        BuildVerges(parts.verge, path, description, rows, roadRows);
        // Built from the even rows and not the kept ones, so changing the tolerance alters what is
        // drawn but not what cars drive on.
        BuildRoad(parts.groundRoad, path, description, even);
        BuildVerges(parts.groundVerge, path, description, even);
        BuildKerbs(parts.props, path, description, stretch);
        BuildBarriers(parts.barriers, parts.props, path, description, stretch, rows);
    }
    PaintStart(sections.front().props, path, description);

    std::vector<ShadowCaster> casters;
    MeshBuilder facades;
    // The callbacks let each landmark go into the section that its distance falls in. `facades`
    // stays apart because it is drawn with the windows picture, and so joins the skyline further
    // down.
    BuildLandmarks([&](float distance) -> MeshBuilder& { return sectionOf(distance).props; },
                   [&](float distance) -> MeshBuilder& { return sectionOf(distance).rocks; }, facades, path,
                   land, description, casters, random);
    // Has to run after the landmarks, whose casters it is given, and before the loop below adds
    // the trees' own.
    const std::vector<TreeSpot> trees = PlaceTrees(path, land, description, casters, random);
    std::vector<std::vector<TreeSpot>> treesBySection(sections.size());
    for (const TreeSpot& tree : trees) {
        const float distance = path.Near({tree.foot.x, tree.foot.z}, 1000).distance;
        // `sectionOf` returns a reference into `sections`, so subtracting the vector's start gives
        // the index. This relies on `sections` keeping its size.
        treesBySection[static_cast<std::size_t>(&sectionOf(distance) - sections.data())].push_back(tree);
        casters.push_back(
            {{tree.foot.x, tree.foot.z}, tree.height * 0.25f, tree.height * 0.9f, tree.height * 0.18f});
    }
    const float barrier = BarrierOffset(description.width, description.road.runoff);
    // One caster on each side at every second sample, 0.3 m beyond the barrier line.
    for (long i = 0; i < path.Count(); i += kWallShadowEvery) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 foot = path.Place(static_cast<float>(i) * path.Spacing(), side * (barrier + 0.3f));
            casters.push_back({{foot.x, foot.z}, 0, kBarrierHeight, 1.6f});
        }
    }

    for (std::size_t i = 0; i < sections.size(); ++i) {
        SectionParts& parts = sections[i];
        AddTrees(parts.trees, treesBySection[i]);
        // Rocks and verge share one submesh, so they are merged before the parts are joined.
        parts.rocks.Append(parts.verge.Data());
        engine::MeshData mesh;
        // The order must match `Track::SectionPart`. The cast gives the trees the same pointer
        // type as the others, which a braced list needs.
        for (const engine::MeshData* part :
             {&parts.road.Data(), &parts.rocks.Data(), &parts.barriers.Data(), &parts.props.Data(),
              static_cast<const engine::MeshData*>(&parts.trees)}) {
            Concatenate(mesh, *part);
            // Recorded for an empty part too, so a section without trees still has five ends and
            // the enum's values stay valid as indices.
            mesh.submeshEnds.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
        }
        Concatenate(track.groundCollider, parts.groundRoad.Data());
        Concatenate(track.groundCollider, parts.groundVerge.Data());
        track.sections.push_back(std::move(mesh));
    }

    track.terrain = BuildTerrain(land, world);
    track.sea = BuildSea(description, world);
    MeshBuilder skyline;
    skyline.Append(BuildSkyline(path, description, land, world, random));
    skyline.Append(facades.Data());
    track.skyline = skyline.Take();
    track.sky = BuildSkyDome(description, track.light.towardsSun);
    track.wallCollider = BuildWallCollider(path, description);
    track.wallStrips = PlaceWallStrips(path, description);
    track.fenceCollider = BuildFence(world);

    std::vector<Vec3> lamps;
    for (const Lamp& lamp : PlaceLamps(path, description)) lamps.push_back(lamp.lit);
    engine::Bounds lit = world;
    // Grows the world by the margin on both ends of every axis, for the bake only; the fence and
    // terrain keep the plain world.
    lit.Enclose(world.min - Vec3(kShadowMargin));
    lit.Enclose(world.max + Vec3(kShadowMargin));
    GroundLight ground = BakeGroundLight(casters, lamps, track.light.towardsSun, lit);

    // The asphalt and ground pictures are only pointed to and must outlive the track; the other
    // pictures belong to it.
    track.pictures = {.asphalt = &AsphaltPicture(),
                      .ground = &GroundPicture(),
                      .groundShade = MeanShade(GroundPicture()),
                      .barriers = PaintBarriers(description.road),
                      .trees = PaintTreeAtlas(description.trees, description.seed),
                      .windows = PaintWindows(description.skyline, description.seed),
                      .sky = PaintSky(description, track.light.towardsSun),
                      .groundLight = std::move(ground.picture),
                      .groundLightArea = ground.area};
    return track;
}

std::vector<engine::Vec2> ReadTrackOutline(const engine::Assets& assets, std::string_view name) {
    const TrackDescription description = ReadTrackDescription(assets, name);
    const TrackPath path(description.outline, description.length, description.startShare);
    const TrackLayout layout = LayOut(path, description.width, description.road.runoff);
    std::vector<engine::Vec2> outline;
    for (const Vec3& point : layout.centreLine) outline.emplace_back(point.x, point.z);
    return outline;
}

}  // namespace art
