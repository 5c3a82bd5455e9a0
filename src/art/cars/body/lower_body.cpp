#include "art/cars/body/lower_body.h"

#include <span>

#include "art/cars/body/arches.h"

namespace art {
namespace {

using engine::Direction;
using Samples = std::vector<float>;

constexpr float kCreaseRadius = 0.009f;  ///< Any tighter and the highlight along it sparkles.
constexpr float kNormalStep = 0.002f;
/// Where lines cross a rounded edge, as fractions of its radius: evenly, once they are bent round it.
constexpr std::array kEdgeLines{0.27f, 0.58f, 1.0f};

/// How far a race's body may stray from the showroom's where it leaves out lines: in metres, and in degrees
/// of the way it faces, which the highlights follow.
constexpr float kRaceStray = 0.004f;
constexpr float kRaceTurn = 4.0f;

/// Even steps over `from`..`to`, but with a line close on each side of every crease.
Samples Lines(float from, float to, int steps, const Samples& creases) {
    const float step = (to - from) / static_cast<float>(steps);
    Samples lines;
    for (int i = 0; i <= steps; ++i) {
        const float line = from + step * static_cast<float>(i);
        const auto isNear = [&](float crease) { return std::abs(crease - line) < step * 0.4f; };
        if (i == 0 || i == steps || std::ranges::none_of(creases, isNear)) lines.push_back(line);
    }
    for (const float crease : creases) {
        if (crease - kCreaseRadius > from && crease + kCreaseRadius < to) {
            lines.insert(lines.end(), {crease - kCreaseRadius, crease + kCreaseRadius});
        }
    }
    std::ranges::sort(lines);
    const auto twins = std::ranges::unique(lines, [](float a, float b) { return b - a < kCreaseRadius; });
    lines.erase(twins.begin(), twins.end());
    return lines;
}

Samples CreasesOf(std::initializer_list<const BodyCurve*> curves, float from, float to) {
    Samples creases;
    for (const BodyCurve* curve : curves) {
        for (const float crease : curve->Creases()) creases.push_back(std::lerp(from, to, crease));
    }
    return creases;
}

/// The lines along which the sharp-edged box is sampled, shared by its faces so that they meet exactly.
struct BoxLines {
    explicit BoxLines(const BodyShape& shape) {
        const BodyDesign& body = shape.design;
        x = Lines(0, shape.halfWidth - body.edge.x, 6, CreasesOf({&body.bonnet}, 0, shape.halfWidth));
        y = Lines(0, shape.height - body.edge.y, 7,
                  CreasesOf({&body.flank, &body.nose, &body.tail}, 0, shape.height));
        z = Lines(shape.rear + body.edge.z, shape.front - body.edge.z, 30,
                  CreasesOf({&body.shoulder}, shape.front, shape.rear));
        for (const float line : kEdgeLines) {
            const Vec3 inset = body.edge * (1 - line);
            x.push_back(shape.halfWidth - inset.x);
            y.push_back(shape.height - inset.y);
            z.push_back(shape.front - inset.z);
            z.insert(z.begin(), shape.rear + inset.z);
        }
    }

    Samples x;
    Samples y;
    Samples z;
};

SkinPoint PointFromBox(const BodyShape& shape, Vec3 onBox) {
    const Vec3 radii = shape.design.edge;
    const Vec3 core = glm::clamp(onBox, Vec3(0, 0, shape.rear + radii.z),
                                 Vec3(shape.halfWidth, shape.height, shape.front) - radii);
    const Vec3 outward = Direction((onBox - core) / radii);
    const Vec3 rest = core + outward * radii;

    const Vec3 restNormal = Direction(outward / radii);
    const Vec3 first = Direction(glm::cross(restNormal, engine::kUp), engine::kRight);
    const auto bent = [&](Vec3 along) {
        return shape.Bend(rest + along * kNormalStep) - shape.Bend(rest - along * kNormalStep);
    };
    return {.position = shape.Bend(rest),
            .normal = Direction(glm::cross(bent(first), bent(glm::cross(restNormal, first)))),
            .rest = rest,
            .shade = std::lerp(0.72f, 1.0f, glm::smoothstep(0.0f, 0.4f, rest.y / shape.height))};
}

template <class OnBox>
SkinGrid BoxFace(const BodyShape& shape, const Samples& columns, const Samples& rows, OnBox onBox) {
    SkinGrid grid;
    for (const float column : columns) {
        grid.emplace_back();
        for (const float row : rows) grid.back().push_back(PointFromBox(shape, onBox(column, row)));
    }
    return grid;
}

/// How far the grids stray between columns `from` and `to`, against the tolerance, had they none between.
float StrayBetween(std::span<const SkinGrid* const> grids, const Samples& lines, std::size_t from,
                   std::size_t to) {
    float stray = 0;
    for (std::size_t column = from + 1; column < to; ++column) {
        const float t = engine::InverseLerp(lines[from], lines[to], lines[column]);
        for (const SkinGrid* grid : grids) {
            for (std::size_t row = 0; row < (*grid)[column].size(); ++row) {
                const SkinPoint& a = (*grid)[from][row];
                const SkinPoint& b = (*grid)[to][row];
                const SkinPoint& point = (*grid)[column][row];
                const Vec3 normal = Direction(glm::mix(a.normal, b.normal, t));
                const float turn = glm::degrees(std::acos(std::min(glm::dot(normal, point.normal), 1.0f)));
                const float place = glm::distance(glm::mix(a.position, b.position, t), point.position);
                stray = std::max({stray, turn / kRaceTurn, place / kRaceStray});
            }
        }
    }
    return stray;
}

SkinGrid Transposed(const SkinGrid& grid) {
    SkinGrid rows(grid.front().size());
    for (const auto& column : grid) {
        for (std::size_t row = 0; row < column.size(); ++row) rows[row].push_back(column[row]);
    }
    return rows;
}

/// Leaves out the columns of grids that share `lines` wherever the surface between their neighbours is flat
/// enough, those that stray least first. The first `fixed` lines, the rounded edge at the end and the creases
/// keep theirs.
void Thin(std::span<SkinGrid* const> grids, const Samples& lines, std::size_t fixed) {
    constexpr std::size_t kEnds = kEdgeLines.size() + 1;
    const std::size_t count = lines.size();
    std::vector<bool> kept(count, true);
    const auto isFixed = [&](std::size_t i) {
        return i < fixed || i + kEnds >= count || lines[i] - lines[i - 1] < 3 * kCreaseRadius ||
               lines[i + 1] - lines[i] < 3 * kCreaseRadius;
    };
    const std::vector<const SkinGrid*> read(grids.begin(), grids.end());
    for (;;) {
        std::size_t best = 0;
        float leastStray = 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (!kept[i] || isFixed(i)) continue;
            std::size_t before = i - 1;
            std::size_t after = i + 1;
            while (!kept[before]) --before;
            while (!kept[after]) ++after;
            if (const float stray = StrayBetween(read, lines, before, after); stray < leastStray) {
                leastStray = stray;
                best = i;
            }
        }
        if (best == 0) break;
        kept[best] = false;
    }
    for (SkinGrid* grid : grids) {
        std::size_t i = 0;
        std::erase_if(*grid, [&](const auto&) { return !kept[i++]; });
    }
}

/// The same for grids that have the lines as columns and grids that have them as rows.
void Thin(std::initializer_list<SkinGrid*> byColumn, std::initializer_list<SkinGrid*> byRow,
          const Samples& lines, std::size_t fixed) {
    std::vector<SkinGrid> turned;
    for (const SkinGrid* grid : byRow) turned.push_back(Transposed(*grid));
    std::vector<SkinGrid*> grids(byColumn);
    for (SkinGrid& grid : turned) grids.push_back(&grid);
    Thin(grids, lines, fixed);
    for (std::size_t i = 0; i < turned.size(); ++i) *std::data(byRow)[i] = Transposed(turned[i]);
}

/// The side, the nose and the tail, which stand on the floor, and then the top.
std::array<SkinGrid, 4> BoxFaces(const BodyShape& shape, const BoxLines& lines) {
    return {
        BoxFace(shape, lines.z, lines.y, [&](float z, float y) { return Vec3(shape.halfWidth, y, z); }),
        BoxFace(shape, lines.x, lines.y, [&](float x, float y) { return Vec3(x, y, shape.front); }),
        BoxFace(shape, lines.x, lines.y, [&](float x, float y) { return Vec3(x, y, shape.rear); }),
        BoxFace(shape, lines.z, lines.x, [&](float z, float x) { return Vec3(x, shape.height, z); }),
    };
}

/// Strips from the foot of a wall to the centre line.
Skin FloorUnder(const SkinGrid& wall) {
    SkinGrid grid;
    for (const auto& column : wall) {
        const Vec3 foot = column.front().position;
        grid.push_back({{.position = foot, .normal = -engine::kUp},
                        {.position = {0, foot.y, foot.z}, .normal = -engine::kUp}});
    }
    return FacesOf(grid, kUnlitCoat);
}

}  // namespace

void AddLowerBody(Bodywork& work) {
    const BodyShape& shape = work.shape;
    const BoxLines lines(shape);
    auto faces = BoxFaces(shape, lines);
    if (work.detail != CarDetail::Showroom) {
        for (const SkinGrid& face : faces) Join(work.showroomBlank, FacesOf(face, {}));
        // Along, up and across: the rear's rounded edge, the floor and the centre line keep their lines.
        auto& [side, nose, tail, top] = faces;
        Thin({&side, &top}, {}, lines.z, kEdgeLines.size() + 1);
        Thin({}, {&side, &nose, &tail}, lines.y, 1);
        Thin({&nose, &tail}, {&top}, lines.x, 1);
    }
    for (const SkinGrid& face : faces) Join(work.blank, work.atlas.Unroll(face));
    work.panels = work.blank;

    Skin underside;
    for (const SkinGrid& wall : std::span(faces).first<3>()) Join(underside, FloorUnder(wall));

    AddArches(work, underside);
    Join(work.parts, std::move(underside));
}

}  // namespace art
