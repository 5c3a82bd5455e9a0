/*
 * Builds the cabin on top of the lower body, cuts the windows out of it and returns its outline
 * seen from above. `RoofLine` gives the centre line, `Section` draws a cross-section at each of
 * its points, and the resulting grid becomes the painted roof. A copy of that is then cut:
 * `AddScreens` works in the sections' own keys, so it must come before `AddSideWindows`, which
 * replaces them with a side view. What is left goes to `work.parts` twice, as lining and as outer
 * skin.
 */
#include "art/cars/body/cabin.h"

namespace art {
namespace {

constexpr Coat kGlass{CarModel::kWindow, {}};
constexpr Coat kSeal{CarModel::kTrim, {Color::FromRgba(0x0B0B0DFF), {.gloss = 0.6f}}};
constexpr Coat kHeadlining{CarModel::kTrim, {Color::FromRgba(0x26272BFF), {.gloss = 0}}};

/// The rows across the top, as fractions of its half width. The rail and the side follow them.
constexpr std::array kTopRows{0.0f, 0.3f, 0.58f, 0.82f, 1.0f};
// Rows 5 to 7 round the edge and 7 is the rail; 8 is mid-side, 9 the sill and 10 the buried foot.
// These indices must match the order in which `Section` adds its points.
constexpr std::size_t kRailRow = kTopRows.size() + 2;  ///< Where the side begins.
constexpr std::size_t kSillRow = kRailRow + 2;
constexpr float kRailRadius = 0.04f;
constexpr float kBuried = 0.06f;  ///< How far the walls go on down into the body.

/// The centre line from front to rear, as z and a fraction of the cabin's height.
std::vector<Vec2> RoofLine(const Bodywork& work) {
    const CabinDesign& cabin = work.design.cabin;
    const auto z = [&](int station) { return work.shape.ZAt(cabin.stations[station]); };
    const float rise = cabin.height - work.shape.DeckHeight(0, z(1));
    const Vec2 header(z(1), rise - cabin.drop[0]);
    const Vec2 rearHeader(z(2), rise - cabin.drop[1]);
    const auto bulge = [](Vec2 from, Vec2 to) {
        return (from + to) / 2.0f + 0.022f * Vec2(to.y - from.y, from.x - to.x);
    };
    const Vec2 cowl(z(0), 0);
    const Vec2 deck(z(3), 0);
    const std::array corners{
        cowl,       bulge(cowl, header),     header, Vec2(std::lerp(z(1), z(2), 0.45f), rise + 0.008f),
        rearHeader, bulge(rearHeader, deck), deck};
    // Paired with `corners` by index; the loop starts at 1, so the first entry just keeps the two
    // in step.
    const std::array reaches{0.0f, 0.2f, cabin.rounding[0], 0.5f, cabin.rounding[1], 0.3f};

    std::vector<Vec2> line{cowl};
    for (std::size_t i = 1; i < reaches.size(); ++i) {
        const auto bend =
            RoundedCorner(corners[i - 1], corners[i], corners[i + 1], reaches[i], i % 2 == 0 ? 4 : 2);
        line.insert(line.end(), bend.begin(), bend.end());
    }
    line.push_back(deck);
    for (Vec2& point : line) point.y /= rise;
    return line;
}

/// One cross-section, from the centre line to below the sill. Each key is metres across and along the top.
std::vector<SkinPoint> Section(const Bodywork& work, Vec2 onRoofLine, float along) {
    const CabinDesign& cabin = work.design.cabin;
    const BodyShape& shape = work.shape;
    const float raised = onRoofLine.y;
    const float back =
        engine::InverseLerp(shape.ZAt(cabin.stations[0]), shape.ZAt(cabin.stations[3]), onRoofLine.x);
    // Negative at the front and positive at the rear, so the sides of both screens curve back
    // towards the middle of the car. At the foot of the windscreen it is the full `-bow[0]`, which
    // `ScreenPillarZ` relies on.
    const float bow = cabin.bow[1] * back * back - cabin.bow[0] * (1 - back) * (1 - back);
    const float sillZ = onRoofLine.x + bow;
    const float sillX =
        shape.DeckHalfWidth(sillZ) - std::lerp(cabin.inset[0], cabin.inset[1], back * back * back);
    const float railX = sillX - cabin.lean * raised;
    const float topX = railX - kRailRadius;

    const auto top = [&](float x) {
        const float across = x / railX;
        const float z = onRoofLine.x + bow * across * across;
        return Vec3(
            x, std::lerp(shape.DeckHeight(x, z), cabin.height - cabin.camber * across * across, raised), z);
    };
    const Vec3 sill(sillX, shape.DeckHeight(sillX, sillZ) - 0.012f, sillZ);
    const Vec3 corner = top(railX);
    // Limited to half the side because the side shrinks to 0.012 at the foot of a screen, where a
    // radius of 0.04 would overshoot the sill.
    const Vec3 rail = glm::mix(corner, sill, std::min(0.5f, kRailRadius / glm::distance(corner, sill)));

    std::vector<SkinPoint> section;
    const auto add = [&](Vec3 position, float across) {
        const Vec3 rest(position.x * shape.halfWidth / shape.DeckHalfWidth(position.z),
                        shape.height + std::max(position.y - sill.y, 0.0f) + 0.02f, position.z);
        section.push_back(
            {.position = position, .rest = rest, .key = {across * work.shape.halfWidth * 0.7f, along}});
    };
    for (const float row : kTopRows) add(top(topX * row), row);
    // A quadratic curve from the top to the rail, drawn towards the corner; at t = 1 it ends on
    // the rail itself.
    for (const float t : {1.0f / 3, 2.0f / 3, 1.0f})
        add(glm::mix(glm::mix(top(topX), corner, t), glm::mix(corner, rail, t), t), 1 + 0.15f * t);
    // Keys of 2 and more put the side well clear of the windscreen's outline, which ends just
    // below 1.
    add((rail + sill) / 2.0f + Vec3(0.012f * raised, 0, 0), 2);
    add(sill, 3);
    add(sill + Vec3(0.012f, -kBuried, 0), 4);
    return section;
}

/// Cuts a window with its frame out of `shell`; returns the glass.
Skin Glaze(Bodywork& work, Skin& shell, const Stencil& opening, float frameWidth, const Coat& frame) {
    // The first cut lifts out frame and glass together, and the second takes the glass from that,
    // leaving the frame. The glass is not added to the parts here, so that the caller can cut it
    // further.
    Skin surround = CutOut(shell, opening);
    Skin glass = CutOut(surround, opening.Shrunk(frameWidth));
    Join(work.parts, Coated(std::move(surround), frame));
    return Coated(std::move(glass), kGlass);
}

Stencil ScreenOutline(float halfWidth, float from, float to) {
    const std::array corners{Vec2(-halfWidth, from), Vec2(halfWidth, from), Vec2(halfWidth, to),
                             Vec2(-halfWidth, to)};
    std::vector<Vec2> outline{corners[0]};
    // The left-hand corners stay square, since they lie across the centre line where this half has
    // no faces.
    for (const std::size_t i : {1, 2}) {
        const auto bend = RoundedCorner(corners[i - 1], corners[i], corners[i + 1], 0.07f, 2);
        outline.insert(outline.end(), bend.begin(), bend.end());
    }
    outline.push_back(corners[3]);
    return Stencil::Around(outline);
}

void AddLouvres(Bodywork& work, const Skin& glass, float from, float to) {
    const float pitch = (to - from) / static_cast<float>(work.design.cabin.louvres);
    for (int i = 0; i < work.design.cabin.louvres; ++i) {
        const float start = from + pitch * static_cast<float>(i);
        Skin slat = CopyWithin(glass, {.edges = {{{0, -1}, -start}, {{0, 1}, start + pitch * 0.7f}}});
        for (SkinFace& face : slat) {
            // Tilts the slat: it stands 0.004 off the glass at its upper edge and 0.025 at its
            // lower one, 0.7 of a pitch further on.
            for (SkinPoint& point : face.points)
                point.position += point.normal * (0.004f + 0.03f * (point.key.y - start) / pitch);
        }
        Join(work.parts, Coated(std::move(slat), kPlasticCoat));
    }
}

void AddScreens(Bodywork& work, Skin& shell, const SkinGrid& grid) {
    const CabinDesign& cabin = work.design.cabin;
    const auto alongAt = [&](int station) {
        const float z = work.shape.ZAt(cabin.stations[station]);
        // Leaving out two sections at both ends means that `after[-1]` exists and that a failed
        // search still yields a usable section.
        const auto after = std::ranges::find_if(grid.begin() + 2, grid.end() - 2,
                                                [&](const auto& s) { return s[0].position.z <= z; });
        const SkinPoint& before = after[-1][0];
        return std::lerp(before.key.y, after->front().key.y,
                         engine::InverseLerp(before.position.z, after->front().position.z, z));
    };
    const float halfWidth = grid[0][kTopRows.size() - 1].key.x;
    // Starts at -0.02, within the buried strip, so the seal begins below the bonnet line and the
    // glass at 0.01.
    const Stencil windscreen = ScreenOutline(halfWidth * 0.995f, -0.02f, alongAt(1) - 0.035f);
    Skin front = Glaze(work, shell, windscreen, 0.03f, kSeal);
    // The black band that hides the foot of the dashboard.
    Join(work.parts, Coated(CutOut(front, {.edges = {{{0, 1}, 0.075f}}}), kSeal));
    Join(work.parts, std::move(front));

    const float top = std::lerp(alongAt(2), alongAt(3), cabin.rearScreen.y);
    const float bottom = std::lerp(alongAt(2), alongAt(3), cabin.rearScreen.z);
    const Skin glass =
        Glaze(work, shell, ScreenOutline(halfWidth * cabin.rearScreen.x, top, bottom), 0.028f, kSeal);
    AddLouvres(work, glass, top + 0.03f, bottom - 0.03f);
    Join(work.parts, glass);
}

void AddSideWindows(Bodywork& work, Skin& shell, const SkinGrid& grid) {
    const CabinDesign& cabin = work.design.cabin;
    const auto sideOn = [](const SkinPoint& point) { return Vec2(point.position.z, point.position.y); };
    const auto sillAt = [&](float z) {
        return Vec2(z, work.shape.DeckHeight(grid[grid.size() / 2][kSillRow].position.x, z) + 0.008f);
    };
    Project(shell, sideOn);

    Stencil opening;
    const Vec2 rearFoot = sillAt(work.shape.ZAt(cabin.glassEnd[0])) + Vec2(0, cabin.kick);
    for (std::size_t i = 3; i + 3 < grid.size(); ++i) {
        if (grid[i - 1][kRailRow].position.z > rearFoot.x)
            opening.KeepLeftOf(sideOn(grid[i - 1][kRailRow]), sideOn(grid[i][kRailRow]));
    }
    // Done before the lower edge is added, so only the edge along the rail is drawn in.
    opening = opening.Shrunk(0.006f);
    const Vec2 rearTop(work.shape.ZAt(cabin.glassEnd[1]), cabin.height);
    const Vec2 frontFoot = sillAt(ScreenPillarZ(work));
    std::vector<Vec2> lowerEdge = RoundedCorner(rearTop, rearFoot, frontFoot, cabin.rounding[1] * 0.35f, 3);
    // The path runs down the rear edge and then forward along the sill, which keeps the opening on
    // its left throughout.
    lowerEdge.insert(lowerEdge.begin(), rearTop);
    lowerEdge.push_back(frontFoot);
    for (std::size_t i = 1; i < lowerEdge.size(); ++i) opening.KeepLeftOf(lowerEdge[i - 1], lowerEdge[i]);

    Skin glass = Glaze(work, shell, opening, 0.018f, cabin.frame);
    // Takes a strip out of the glass already cut, starting 0.1 below the sill so that its lower
    // end stays outside the opening. What remains after the last pillar is the clear glass.
    const auto addPillar = [&](float z, float lean, float width) {
        Join(
            work.parts,
            Coated(CutOut(glass, Stencil::Stroke(sillAt(z) - Vec2(0, 0.1f), {z - lean, cabin.height}, width)),
                   kSeal));
    };
    for (const float station : cabin.pillars) addPillar(work.shape.ZAt(station), 0.08f, 0.065f);
    addPillar(ScreenPillarZ(work) - 0.1f, 0, 0.3f);  // The black corner that the mirror stands on.
    Join(work.parts, std::move(glass));
}

/// The inside of the roof and pillars, which shows through the glass.
Skin Headlining(Skin shell) {
    for (SkinFace& face : shell) {
        for (SkinPoint& point : face.points) point.normal = -point.normal;
    }
    return Coated(std::move(shell), kHeadlining);
}

Stencil Footprint(const SkinGrid& grid) {
    const auto fromAbove = [](const SkinPoint& point) { return Vec2(point.position.x, point.position.z); };
    Stencil footprint;
    // The first and last sections of the grid are the buried copies, so the real ends are one in
    // from them.
    const auto& cowl = grid[1];
    const auto& deck = grid[grid.size() - 2];
    for (std::size_t row = 1; row < kTopRows.size(); ++row) {
        footprint.KeepLeftOf(fromAbove(cowl[row]), fromAbove(cowl[row - 1]));
        footprint.KeepLeftOf(fromAbove(deck[row - 1]), fromAbove(deck[row]));
    }
    // Goes from rear to front to keep the cabin on the left; the `i + 5` test stops short of the
    // buried last section.
    for (std::size_t i = 1; i + 5 < grid.size(); i += 4) {
        footprint.KeepLeftOf(fromAbove(grid[i + 4][kSillRow]), fromAbove(grid[i][kSillRow]));
    }
    return footprint.Shrunk(0.015f);
}

}  // namespace

float ScreenPillarZ(const Bodywork& work) {
    return work.shape.ZAt(work.design.cabin.stations[0]) - work.design.cabin.bow[0];
}

Stencil AddCabin(Bodywork& work) {
    SkinGrid grid;
    float along = 0;
    for (const Vec2& point : RoofLine(work)) {
        // The section is built once with `along` at 0 to find its centre point, then again with
        // the distance known, which changes just its keys.
        if (!grid.empty())
            along += glm::distance(grid.back()[0].position, Section(work, point, 0)[0].position);
        grid.push_back(Section(work, point, along));
    }
    SmoothNormals(grid, engine::kUp);
    // Without a sideways part, the centre line's normals are the same in the reflection, so no
    // crease shows down the middle.
    for (auto& section : grid) section[0].normal = engine::Direction(section[0].normal * Vec3(0, 1, 1));

    // Where the body falls away at its edges, these close the gap beneath the screens.
    const auto buried = [](std::vector<SkinPoint> section, float direction) {
        for (SkinPoint& point : section) {
            point.position += Vec3(0, -kBuried, 0.02f * direction);
            point.key.y -= kBuried * direction;
        }
        return section;
    };
    // Added after smoothing, so they do not tilt the normals at the feet of the screens. They also
    // shift the sections' indices by one, which the later steps count on.
    grid.insert(grid.begin(), buried(grid.front(), 1));
    grid.push_back(buried(grid.back(), -1));

    work.roof = work.atlas.Unroll(grid);
    Skin shell = work.roof;
    AddScreens(work, shell, grid);
    AddSideWindows(work, shell, grid);
    Join(work.parts, Headlining(shell));
    Join(work.parts, std::move(shell));
    return Footprint(grid);
}

}  // namespace art
