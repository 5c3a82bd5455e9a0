/*
 * Turns the finished half into one mesh by walking the parts in turn and, within a part, the right
 * side and then its reflection. Faces are picked by their coat's part, and `Welder` fans them into
 * triangles while reusing matching vertices. The ready-made solids join the trim submesh without
 * welding.
 */
#include "art/cars/body/assembly.h"

#include <glm/gtx/hash.hpp>

#include <unordered_map>

namespace art {
namespace {

/// Adds faces to a mesh, sharing the vertices that neighbours have in common.
class Welder {
public:
    Welder(MeshBuilder& mesh, const PaintAtlas& atlas, float side) : mesh(mesh), atlas(atlas), side(side) {}

    // A face of five points becomes three triangles around its first point, which requires faces
    // to be convex.
    void Add(const SkinFace& face) {
        const std::uint32_t first = IndexOf(face, face.points[0]);
        std::uint32_t previous = first;
        for (std::size_t i = 1; i < face.points.size(); ++i) {
            const std::uint32_t next = IndexOf(face, face.points[i]);
            mesh.Triangle(first, previous, next);
            previous = next;
        }
    }

private:
    std::uint32_t IndexOf(const SkinFace& face, const SkinPoint& point) {
        const Vec3 mirror(side, 1, 1);
        Vertex vertex{
            point.position * mirror, engine::Direction(point.normal * mirror), {}, face.coat.finish};
        vertex.finish.color = vertex.finish.color * Color{point.shade, point.shade, point.shade};
        if (face.coat.part == CarModel::kPaint) {
            vertex.uv = atlas.UvOf(face, point);
            // The left side takes the other half of the texture: 0.3 on the right becomes 0.7.
            if (side < 0) vertex.uv.y = 1 - vertex.uv.y;
        }

        const auto known = latestAt.find(vertex.position);
        const MeshData& data = mesh.Data();
        // Neighbours that differ in normal, atlas place or colour keep separate vertices, so
        // creases and colour borders stay sharp. Just the latest vertex at a position is
        // remembered.
        if (known != latestAt.end() && data.normals[known->second] == vertex.normal &&
            data.uvs[known->second] == vertex.uv && data.colors[known->second] == vertex.finish.color) {
            return known->second;
        }
        return latestAt[vertex.position] = mesh.Add(vertex);
    }

    MeshBuilder& mesh;
    const PaintAtlas& atlas;
    float side;
    std::unordered_map<Vec3, std::uint32_t> latestAt;
};

}  // namespace

MeshData AssembleBody(const Bodywork& work) {
    MeshBuilder mesh;
    for (const auto part : {CarModel::kPaint, CarModel::kWindow, CarModel::kLampShade, CarModel::kBrakeLights,
                            CarModel::kTrim}) {
        for (const float side : {1.0f, -1.0f}) {
            Welder welder(mesh, work.atlas, side);
            for (const Skin* skin : {&work.panels, &work.parts}) {
                for (const SkinFace& face : *skin) {
                    if (face.coat.part == part) welder.Add(face);
                }
            }
            if (part == CarModel::kTrim) mesh.Append(work.trim.Data(), side > 0 ? Mat4(1) : kMirrorX);
        }
        // Closed even if the part had no faces, so submesh numbers stay in step with the parts.
        mesh.EndSubmesh();
    }
    return mesh.Take();
}

}  // namespace art
