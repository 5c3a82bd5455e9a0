#include <map>

#include "art/tracks/road_surface.h"
#include "art/tracks/terrain.h"
#include "art/tracks/track_kit.h"

namespace art {
namespace {

constexpr float kSpacing = 8;       ///< Of the land's grid near the track.
constexpr float kNearMargin = 150;  ///< Beyond the world, still at that spacing.
constexpr float kFarReach = 950;    ///< From the world's middle.
constexpr float kFarGrowth = 1.3f;  ///< Each further step is this much longer.
constexpr int kNearTilesAcross = 2;
/// Cells across a patch: at full detail its triangles are one of the runs that the renderer culls.
constexpr int kPatch = 8;
constexpr int kCoarsest = 4;  ///< Cells to a coarse patch's step.

/// How far a coarser patch may stray from the full grid, for every metre between the patch and the road:
/// in height (a pixel or two at 720 lines, where the land meets the sky), in the direction of its normals
/// and in the colour of its vertices. The last two also have a floor, which level land meets.
constexpr float kHeightError = 0.004f;
constexpr float kNormalError = 0.04f;
constexpr float kNormalErrorPerMetre = 0.0006f;
constexpr float kColorError = 0.035f;
constexpr float kColorErrorPerMetre = 0.0002f;
/// Level land far off is seen edge on from a car, its detail squashed into a sliver: the last two may
/// grow as far as this many times for that. The eye is about this high over the land.
constexpr float kMostForeshortened = 4;
constexpr float kEyeHeight = 4;
/// Land that rises more than one in this many towards the eye shows its detail as it is.
constexpr float kFaceOnSlope = 12;
constexpr float kFarOutline = 0.4f;  ///< Of the height's leeway, for the far tiles.

/// How far land drawn coarser may stray from the full grid at a place `away` metres from the road, where it
/// rises by `slope` at most.
struct Leeway {
    Leeway(float away, float slope) : height(kHeightError * away) {
        const float facing = kFaceOnSlope * (kEyeHeight / away + slope);
        const float foreshortening = std::clamp(1 / facing, 1.0f, kMostForeshortened);
        normal = (kNormalError + kNormalErrorPerMetre * away) * foreshortening;
        color = (kColorError + kColorErrorPerMetre * away) * foreshortening;
    }

    /// Whether a vertex of the full grid is close enough to the coarse triangles' `height`, `normal` and
    /// `color` there.
    bool Allows(const Vertex& fine, float atHeight, Vec3 atNormal, Vec3 atColor) const {
        const Vec3 colorOff = glm::abs(atColor - Rgb(fine.finish.color));
        return std::abs(atHeight - fine.position.y) <= height &&
               glm::length(engine::Direction(atNormal) - fine.normal) <= normal &&
               std::max({colorOff.r, colorOff.g, colorOff.b}) <= color;
    }

    float height = 0;
    float normal = 0;
    float color = 0;
};

float Slope(const Vertex& vertex) {
    const float up = std::max(vertex.normal.y, 0.1f);
    return std::sqrt(std::max(0.0f, 1 - up * up)) / up;
}

/// Grid lines along one axis: even over the middle, stretching further out.
struct Lines {
    std::vector<float> at;
    int nearFirst = 0;  ///< Indices of the first and the last even line.
    int nearLast = 0;

    int Patches() const { return (nearLast - nearFirst + kPatch - 1) / kPatch; }
    /// Whether line `i` is an edge of a patch.
    bool IsPatchEdge(int i) const {
        return i >= nearFirst && i <= nearLast && ((i - nearFirst) % kPatch == 0 || i == nearLast);
    }
    /// The patch that cell `i` (from line `i` to the next) lies in, or -1 outside the even part.
    int PatchOf(int i) const { return i >= nearFirst && i < nearLast ? (i - nearFirst) / kPatch : -1; }
    /// Where the tiles meet: a tile before the even part, `kNearTilesAcross` over it and one after, each
    /// of whole patches.
    std::vector<int> Cuts() const {
        std::vector<int> cuts{0, nearFirst};
        for (int k = 1; k < kNearTilesAcross; ++k)
            cuts.push_back(nearFirst + k * Patches() / kNearTilesAcross * kPatch);
        cuts.push_back(nearLast);
        cuts.push_back(static_cast<int>(at.size()) - 1);
        return cuts;
    }
};

Lines LinesAlong(float low, float high, float centre) {
    std::vector<float> lines;
    for (float x = low; x <= high + 0.01f; x += kSpacing) lines.push_back(x);
    const auto even = static_cast<int>(lines.size());
    float step = kSpacing;
    for (float x = lines.back(); x < centre + kFarReach;) lines.push_back(x += step *= kFarGrowth);
    std::vector<float> before;
    step = kSpacing;
    for (float x = lines.front(); x > centre - kFarReach;) before.push_back(x -= step *= kFarGrowth);
    lines.insert(lines.begin(), before.rbegin(), before.rend());
    const auto first = static_cast<int>(before.size());
    return {std::move(lines), first, first + even - 1};
}

/// Lines to a cell of a patch, along x and along z.
struct Steps {
    int x = 1;
    int z = 1;
};

/// The land's heights where the grid lines cross, and the steps at which each patch is drawn. The far tiles
/// are patches too, stepping only along their even lines, the others being far apart already.
class LandGrid {
public:
    LandGrid(const Land& land, Lines alongX, Lines alongZ)
        : ground(land.Ground()), x(std::move(alongX)), z(std::move(alongZ)) {
        columns = static_cast<int>(x.at.size());
        rows = static_cast<int>(z.at.size());
        heights.resize(static_cast<std::size_t>(columns * rows));
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j) heights[Index(i, j)] = land.Height({x.at[Size(i)], z.at[Size(j)]});
        steps.assign(static_cast<std::size_t>(x.Patches() * z.Patches()), 1);
        for (int pi = 0; pi < x.Patches(); ++pi)
            for (int pj = 0; pj < z.Patches(); ++pj) steps[PatchIndex(pi, pj)] = ChooseStep(land, pi, pj);
        cutsX = x.Cuts();
        cutsZ = z.Cuts();
        for (std::size_t ti = 0; ti + 1 < cutsX.size(); ++ti) {
            for (std::size_t tj = 0; tj + 1 < cutsZ.size(); ++tj) {
                farSteps.push_back(ChooseFarSteps(cutsX[ti], cutsX[ti + 1], cutsZ[tj], cutsZ[tj + 1]));
            }
        }
    }

    const Lines& X() const { return x; }
    const Lines& Z() const { return z; }

    /// The vertex where lines `i` and `j` cross, its normal and colour found over `step` lines each way.
    Vertex At(int i, int j, Steps step) const {
        const Vec3 p = Point(i, j);
        const Vec3 normal = engine::Direction(glm::cross(Point(i, j + step.z) - Point(i, j - step.z),
                                                         Point(i + step.x, j) - Point(i - step.x, j)));
        const Vec3 up = normal.y < 0 ? -normal : normal;
        // Metres to the next vertex, up the face as well as across it.
        const float gap = std::max(Point(i + step.x, j).x - Point(i - step.x, j).x,
                                   Point(i, j + step.z).z - Point(i, j - step.z).z) /
                          2;
        const Vec2 footprint(gap, gap * std::sqrt(std::max(0.0f, 1 - up.y * up.y)) / std::max(up.y, 0.2f));
        const Color color = LandColor(ground, {p.x, p.z}, 1 - up.y, p.y, footprint);
        // On a steep face the picture is laid along the slope as well as across it, so that it is not drawn
        // out into streaks down the cliff. Stepping down a slope of angle a moves the picture on by 1 / cos a
        // per metre across.
        const Vec2 downhill(up.x, up.z);
        const Vec2 unfolded = Vec2(p.x, p.z) - downhill * (p.y / (1 + up.y));
        return Vertex{p, up, unfolded / kGroundRepeat, {color, {.gloss = 0}}};
    }
    /// The vertex as the mesh holds it: shared by every patch that it is a corner of, so found at the
    /// coarsest of their steps.
    Vertex At(int i, int j) const { return At(i, j, StepAt(i, j)); }

    /// The crossing whose vertex stands for crossing (i, j): on the edge between two patches, the finer
    /// one's vertices that the coarser one lacks are moved along the edge onto the coarser one's.
    std::pair<int, int> Snap(int i, int j) const {
        const Steps step = StepAt(i, j);
        const bool isOnX = x.IsPatchEdge(i), isOnZ = z.IsPatchEdge(j);
        if (isOnX == isOnZ) return {i, j};
        const auto down = [](int k, int first, int by) { return first + (k - first) / by * by; };
        return isOnX ? std::pair(i, down(j, z.nearFirst, step.z))
                     : std::pair(down(i, x.nearFirst, step.x), j);
    }

    /// The steps of the patch or the far tile that holds cell (i, j).
    Steps CellSteps(int i, int j) const {
        const int pi = x.PatchOf(i), pj = z.PatchOf(j);
        if (pi >= 0 && pj >= 0) return {steps[PatchIndex(pi, pj)], steps[PatchIndex(pi, pj)]};
        const auto tile = [](const std::vector<int>& cuts, int k) {
            const auto after = std::ranges::upper_bound(cuts, k) - cuts.begin();
            return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - 1, 0, std::ssize(cuts) - 2));
        };
        return farSteps[tile(cutsX, i) * (cutsZ.size() - 1) + tile(cutsZ, j)];
    }

private:
    static std::size_t Size(int k) { return static_cast<std::size_t>(k); }
    std::size_t Index(int i, int j) const { return Size(i * rows + j); }
    std::size_t PatchIndex(int pi, int pj) const { return Size(pi * z.Patches() + pj); }

    Vec3 Point(int i, int j) const {
        i = std::clamp(i, 0, columns - 1);
        j = std::clamp(j, 0, rows - 1);
        return {x.at[Size(i)], heights[Index(i, j)], z.at[Size(j)]};
    }

    Steps StepAt(int i, int j) const {
        Steps most;
        for (const Steps cell :
             {CellSteps(i - 1, j - 1), CellSteps(i - 1, j), CellSteps(i, j - 1), CellSteps(i, j)})
            most = {std::max(most.x, cell.x), std::max(most.z, cell.z)};
        return most;
    }

    /// The coarsest step at which the patch strays no further from the full grid than shows from the road.
    int ChooseStep(const Land& land, int pi, int pj) const {
        const int i0 = x.nearFirst + pi * kPatch, j0 = z.nearFirst + pj * kPatch;
        if (i0 + kPatch > x.nearLast || j0 + kPatch > z.nearLast) return 1;
        constexpr float kHalfDiagonal = kPatch * kSpacing * 0.71f;
        const Vec3 centre = (Point(i0, j0) + Point(i0 + kPatch, j0 + kPatch)) / 2.0f;
        const float away = std::max(10.0f, land.FromRoad({centre.x, centre.z}, 3000) - kHalfDiagonal);
        std::vector<Vertex> fine;
        float steepest = 0;
        for (int a = 0; a <= kPatch; ++a)
            for (int b = 0; b <= kPatch; ++b)
                steepest = std::max(steepest, Slope(fine.emplace_back(At(i0 + a, j0 + b, {}))));
        const Leeway leeway(away, steepest);
        for (int step = kCoarsest; step > 1; step /= 2) {
            const int across = kPatch / step + 1;
            std::vector<Vertex> coarse;
            for (int a = 0; a < across; ++a)
                for (int b = 0; b < across; ++b)
                    coarse.push_back(At(i0 + a * step, j0 + b * step, {step, step}));
            const auto coarseAt = [&](int a, int b) -> const Vertex& { return coarse[Size(a * across + b)]; };
            const auto strays = [&](int a, int b) {
                // Inside the coarse triangle round the fine vertex, as it would be drawn.
                const int ca = std::min(a / step, across - 2), cb = std::min(b / step, across - 2);
                const float u = static_cast<float>(a - ca * step) / static_cast<float>(step);
                const float v = static_cast<float>(b - cb * step) / static_cast<float>(step);
                const bool isUpper = v > u;  // The cells are cut from (0, 0) to (1, 1).
                const Vertex& c00 = coarseAt(ca, cb);
                const Vertex& c11 = coarseAt(ca + 1, cb + 1);
                const Vertex& side = isUpper ? coarseAt(ca, cb + 1) : coarseAt(ca + 1, cb);
                const float ws = isUpper ? v - u : u - v, w11 = isUpper ? u : v, w00 = 1 - ws - w11;
                const auto blend = [&](auto member) {
                    return w00 * member(c00) + ws * member(side) + w11 * member(c11);
                };
                return !leeway.Allows(fine[Size(a * (kPatch + 1) + b)],
                                      blend([](const Vertex& c) { return c.position.y; }),
                                      blend([](const Vertex& c) { return c.normal; }),
                                      blend([](const Vertex& c) { return Rgb(c.finish.color); }));
            };
            bool isClose = true;
            for (int a = 0; a <= kPatch && isClose; ++a)
                for (int b = 0; b <= kPatch && isClose; ++b) isClose = !strays(a, b);
            if (isClose) return step;
        }
        return 1;
    }

    /// For a far tile, the coarsest step along its even lines that strays no further than shows from the
    /// road; the corners, and the tiles of patches, keep 1.
    Steps ChooseFarSteps(int i0, int i1, int j0, int j1) const {
        const bool isEvenX = x.PatchOf(i0) >= 0, isEvenZ = z.PatchOf(j0) >= 0;
        if (isEvenX == isEvenZ) return {};
        const int extent = isEvenX ? i1 - i0 : j1 - j0;
        // The road lies within the world, which lies that far inside the even part.
        const Vec2 low(x.at[Size(x.nearFirst)], z.at[Size(z.nearFirst)]);
        const Vec2 high(x.at[Size(x.nearLast)], z.at[Size(z.nearLast)]);
        for (int step = kCoarsest; step > 1; step /= 2) {
            if (extent % step != 0) continue;
            const Steps steps = isEvenX ? Steps{step, 1} : Steps{1, step};
            bool isClose = true;
            for (int i = i0; i <= i1 && isClose; ++i) {
                for (int j = j0; j <= j1 && isClose; ++j) {
                    const int along = isEvenX ? i - i0 : j - j0,
                              from = std::min(along / step * step, extent - step);
                    if (along == from) continue;
                    // On the coarse triangles' edge along the even line, between two of their vertices.
                    const auto coarse = [&](int k) {
                        return isEvenX ? At(i0 + k, j, steps) : At(i, j0 + k, steps);
                    };
                    const Vertex a = coarse(from), b = coarse(from + step);
                    const float t = static_cast<float>(along - from) / static_cast<float>(step);
                    const Vertex fine = At(i, j, {});
                    const Vec2 place(fine.position.x, fine.position.z);
                    const float away = kNearMargin + glm::length(place - glm::clamp(place, low, high));
                    Leeway leeway(away, Slope(fine));
                    // The far land is the edge of the view on every side: its outline may move less.
                    leeway.height *= kFarOutline;
                    isClose = leeway.Allows(fine, std::lerp(a.position.y, b.position.y, t),
                                            glm::mix(a.normal, b.normal, t),
                                            glm::mix(Rgb(a.finish.color), Rgb(b.finish.color), t));
                }
            }
            if (isClose) return steps;
        }
        return {};
    }

    const GroundDesign& ground;
    Lines x;
    Lines z;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;
    std::vector<int> steps;  ///< By patch.
    std::vector<int> cutsX;
    std::vector<int> cutsZ;
    std::vector<Steps> farSteps;  ///< By tile.
};

/// The land between lines i0 and i1 and lines j0 and j1, at `step`, with the vertices on its edges snapped
/// to those of coarser neighbours.
void AddPiece(MeshBuilder& mesh, const LandGrid& grid, int i0, int i1, int j0, int j1, Steps step) {
    const int columns = (i1 - i0) / step.x + 1, rows = (j1 - j0) / step.z + 1;
    std::map<std::pair<int, int>, std::uint32_t> made;
    std::vector<std::uint32_t> corners;
    for (int a = 0; a < columns; ++a) {
        for (int b = 0; b < rows; ++b) {
            const std::pair<int, int> at = grid.Snap(i0 + a * step.x, j0 + b * step.z);
            const auto found = made.find(at);
            corners.push_back(found != made.end() ? found->second
                                                  : made[at] = mesh.Add(grid.At(at.first, at.second)));
        }
    }
    const auto corner = [&](int a, int b) { return corners[static_cast<std::size_t>(a * rows + b)]; };
    for (int a = 1; a < columns; ++a) {
        for (int b = 1; b < rows; ++b) {
            // As `MeshBuilder::Grid` cuts its cells; those left without area by the snapping are dropped.
            mesh.Triangle(corner(a - 1, b - 1), corner(a - 1, b), corner(a, b));
            mesh.Triangle(corner(a - 1, b - 1), corner(a, b), corner(a, b - 1));
        }
    }
}

/// The tile between those lines: patch by patch where it lies in the even part, else whole.
engine::MeshData BuildTile(const LandGrid& grid, int i0, int i1, int j0, int j1) {
    MeshBuilder mesh;
    if (grid.X().PatchOf(i0) < 0 || grid.Z().PatchOf(j0) < 0) {
        AddPiece(mesh, grid, i0, i1, j0, j1, grid.CellSteps(i0, j0));
        return mesh.Take();
    }
    for (int pi = i0; pi < i1; pi += kPatch) {
        for (int pj = j0; pj < j1; pj += kPatch) {
            const Steps step = grid.CellSteps(pi, pj);
            AddPiece(mesh, grid, pi, std::min(pi + kPatch, i1), pj, std::min(pj + kPatch, j1), step);
        }
    }
    return mesh.Take();
}

}  // namespace

Terrain BuildTerrain(const Land& land, const engine::Bounds& world) {
    const Vec3 middle = world.Centre();
    const LandGrid grid(land, LinesAlong(world.min.x - kNearMargin, world.max.x + kNearMargin, middle.x),
                        LinesAlong(world.min.z - kNearMargin, world.max.z + kNearMargin, middle.z));
    Terrain tiles;
    const std::vector<int> cutsX = grid.X().Cuts();
    const std::vector<int> cutsZ = grid.Z().Cuts();
    const std::size_t last = cutsX.size() - 2;
    for (std::size_t ti = 0; ti + 1 < cutsX.size(); ++ti) {
        for (std::size_t tj = 0; tj + 1 < cutsZ.size(); ++tj) {
            const bool isFar = ti == 0 || tj == 0 || ti == last || tj == last;
            (isFar ? tiles.far : tiles.near)
                .push_back(BuildTile(grid, cutsX[ti], cutsX[ti + 1], cutsZ[tj], cutsZ[tj + 1]));
        }
    }
    return tiles;
}

engine::MeshData BuildSea(const TrackDescription& track, const engine::Bounds& world) {
    if (track.ground.seaLevel < -500) return {};
    const Vec3 middle = world.Centre();
    MeshBuilder mesh;
    constexpr int kSteps = 9;
    mesh.Grid(kSteps, kSteps, [&](int a, int b) {
        const Vec2 place =
            Vec2(middle.x, middle.z) + (Vec2(a, b) / static_cast<float>(kSteps - 1) - 0.5f) * (2 * kFarReach);
        return Vertex{{place.x, track.ground.seaLevel, place.y},
                      engine::kUp,
                      place / 40.0f,
                      {track.ground.sea, {.gloss = 1}}};
    });
    return mesh.Take();
}

}  // namespace art
