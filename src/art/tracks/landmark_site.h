#pragma once

#include <optional>
#include <vector>

#include "art/geometry/mesh_builder.h"
#include "art/tracks/static_shadow.h"
#include "art/tracks/terrain.h"
#include "art/tracks/track_kit.h"

namespace art {

/// Where a landmark stands beside the road: `away` metres from its middle on `side`, `at` along the lap.
struct Roadside {
    const TrackPath* path = nullptr;
    const Land* land = nullptr;
    float at = 0;
    float side = 1;
    float away = 0;
};

/// Builds in a landmark's own frame: x away from the road, y up, z along the road.
class Site {
public:
    Site(MeshBuilder& mesh, std::vector<ShadowCaster>& casters, Vec3 origin, Vec3 forward, Vec3 outward)
        : mesh(mesh), casters(casters), origin(origin), forward(forward), outward(outward) {}
    Site(MeshBuilder& mesh, std::vector<ShadowCaster>& casters, const Roadside& roadside)
        : Site(Stand(mesh, casters, roadside)) {}

    /// The frame `z` metres further along the road, turned with it, so that a long row of pieces keeps
    /// its distance from the road round a bend instead of running straight on across it.
    Site Along(float z) const {
        if (!roadside) return {mesh, casters, At({0, 0, z}), forward, outward};
        Roadside there = *roadside;
        there.at += z;
        return Stand(mesh, casters, there);
    }

    Vec3 At(Vec3 local) const {
        return origin + outward * local.x + engine::kUp * local.y + forward * local.z;
    }

    /// A box standing on `base`, with `size` across (x), up and along (z).
    void Block(Vec3 base, Vec3 size, const Finish& finish, bool casts = true) {
        OrientedBox(mesh, At(base + Vec3(0, size.y / 2, 0)), {size.x, size.y, size.z}, forward, finish);
        if (!casts || size.y < 1.5f) return;
        // A row of columns along its longer side.
        const bool isLong = size.z >= size.x;
        const float length = isLong ? size.z : size.x;
        const float radius = (isLong ? size.x : size.z) / 2 + 0.3f;
        const int count = std::max(1, static_cast<int>(length / (2 * radius)));
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            const Vec3 p = At(base + (isLong ? Vec3(0, 0, t * length) : Vec3(t * length, 0, 0)));
            casters.push_back({{p.x, p.z}, base.y, base.y + size.y, radius});
        }
    }

    void Quad(std::array<Vec3, 4> local, Vec3 facing, const Finish& finish) {
        const std::array corners{At(local[0]), At(local[1]), At(local[2]), At(local[3])};
        mesh.Polygon(corners, outward * facing.x + engine::kUp * facing.y + forward * facing.z, finish);
    }

    MeshBuilder& mesh;
    std::vector<ShadowCaster>& casters;
    Vec3 origin;
    Vec3 forward;
    Vec3 outward;
    std::optional<Roadside> roadside;

private:
    static Site Stand(MeshBuilder& mesh, std::vector<ShadowCaster>& casters, const Roadside& roadside) {
        const float at = std::fmod(roadside.at + roadside.path->Length(), roadside.path->Length());
        const TrackPath::Point point = roadside.path->At(at);
        const Vec3 edge = roadside.path->Place(at, roadside.side * roadside.away);
        const Vec3 origin(edge.x, std::min(edge.y, roadside.land->Height({edge.x, edge.z})) - 0.3f, edge.z);
        Site site(mesh, casters, origin, engine::Direction(point.forward * Vec3(1, 0, 1)),
                  point.right * roadside.side);
        site.roadside = roadside;
        return site;
    }
};

}  // namespace art
