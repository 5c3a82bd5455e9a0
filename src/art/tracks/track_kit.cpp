/*
 * Computes the noise and display curve that tracks share, and shapes boxes and columns as prisms
 * for a `MeshBuilder`.
 */
#include "art/tracks/track_kit.h"

#include <stb_perlin.h>

#include <array>
#include <vector>

namespace art {

float Fbm(float x, float y, int octaves, int period, float seed) {
    float sum = 0;
    float amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // The period doubles along with the coordinates, so every octave repeats over the same
        // distance. From 64 it goes 128, 256, then 512, which passes 0: stb then repeats every
        // 256, which still fits. Periods must be powers of two.
        const int wrap = period > 0 && period <= 256 ? period : 0;
        sum += amplitude * stb_perlin_noise3(x, y, seed + static_cast<float>(octave) * 1.7f, wrap, wrap, 0);
        x *= 2;
        y *= 2;
        period *= 2;
        amplitude *= 0.5f;
    }
    return sum;
}

// The square root undoes the squaring in `ToLinear`. Light of 1 is shaped to 0.81 and shown as
// 0.90.
Vec3 ToDisplay(Vec3 light) {
    const Vec3 shaped = light * (2.51f * light + 0.25f) / (light * (2.43f * light + 0.59f) + 0.4f);
    return glm::sqrt(glm::clamp(shaped, Vec3(0), Vec3(1)));
}

void OrientedBox(MeshBuilder& mesh, Vec3 centre, Vec3 size, Vec3 forward, const Finish& finish) {
    const Vec3 along = engine::Direction(Vec3(forward.x, 0, forward.z), engine::kForward);
    const Vec3 right = glm::cross(engine::kUp, along);
    // Both levels list their corners in the same order, so that the prism's sides join matching
    // ones.
    const auto level = [&](float y) {
        const auto corner = [&](float x, float z) {
            return centre + right * (x * size.x / 2) + engine::kUp * (y * size.y / 2) +
                   along * (z * size.z / 2);
        };
        return std::array{corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    };
    mesh.Prism(level(-1), level(1), finish);
}

void Column(MeshBuilder& mesh, Vec3 base, float radius, float height, int sides, const Finish& finish) {
    std::vector<Vec3> bottom;
    std::vector<Vec3> top;
    for (int side = 0; side < sides; ++side) {
        const float angle = 2 * engine::kPi * static_cast<float>(side) / static_cast<float>(sides);
        const Vec3 offset(std::cos(angle) * radius, 0, std::sin(angle) * radius);
        bottom.push_back(base + offset);
        top.push_back(base + offset + Vec3(0, height, 0));
    }
    mesh.Prism(bottom, top, finish);
}

}  // namespace art
