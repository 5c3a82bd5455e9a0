/*
 * Builds a flag on a pole and a tall beam of light over the same spot, with the origin at the
 * pole's foot. The solid parts go into the first submesh and the beam into the second, so whoever
 * draws the mesh must give materials in that order.
 */
#include "art/tracks/flag_model.h"

#include <array>

#include "art/geometry/mesh_builder.h"

namespace art {
namespace {

constexpr float kPoleHeight = 4.6f;
constexpr float kBeamHeight = 70;
constexpr float kBeamWidth = 1.4f;

}  // namespace

engine::MeshData BuildFlag() {
    MeshBuilder mesh;
    mesh.Box({0, kPoleHeight / 2, 0}, {0.14f, kPoleHeight, 0.14f},
             {Color{0.15f, 0.15f, 0.17f, 1}, {.gloss = 0}});
    // A cloth with a chequer of its two colours, rippled a little.
    constexpr int kColumns = 6;
    constexpr int kRows = 4;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            const bool isDark = (i + j) % 2 == 0;
            const Finish finish{isDark ? Color{0.04f, 0.04f, 0.05f, 1} : Color{1, 0.79f, 0.24f, 1},
                                {.gloss = 0, .glow = isDark ? 0.2f : 1.6f}};
            const auto corner = [&](int a, int b) {
                // The cloth starts at 0.07 m, the pole's face. Neighbouring squares compute shared
                // corners alike, so the ripple opens no cracks.
                const float x = 0.07f + 1.9f * static_cast<float>(a) / kColumns;
                return Vec3(x, kPoleHeight - 0.05f - 1.25f * static_cast<float>(b) / kRows,
                            0.12f * std::sin(x * 3));
            };
            const std::array corners{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)};
            mesh.Polygon(corners, engine::kForward, finish);
            // The same square again, facing the other way, so the cloth shows from both sides.
            mesh.Polygon(corners, -engine::kForward, finish);
        }
    }
    mesh.EndSubmesh();

    // Two upright planes crossed at right angles, so the beam keeps some width from any side.
    for (const Vec3& across : {engine::kRight, engine::kForward}) {
        mesh.Grid(2, 3, [&](int a, int b) {
            const float height = std::array{0.0f, 6.0f, kBeamHeight}[static_cast<std::size_t>(b)];
            // Brightest at 6 m and gone at 70 m; colour and alpha fade together.
            const float fade = std::array{0.25f, 0.6f, 0.0f}[static_cast<std::size_t>(b)];
            return Vertex{across * (kBeamWidth * (static_cast<float>(a) - 0.5f)) + engine::kUp * height,
                          glm::cross(across, engine::kUp),
                          {},
                          {Color{fade, fade, fade, fade}, {}}};
        });
    }
    mesh.EndSubmesh();
    return mesh.Take();
}

}  // namespace art
