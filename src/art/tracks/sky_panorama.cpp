/*
 * Paints the sky as one wide picture and builds the dome that carries it, with three rings of
 * hills in front. A single mapping from picture to direction serves the painting, the clouds and
 * the dome's vertices, and its inverse places the stars, so the two must change together. Clouds
 * are worked out first on a coarser grid and stars in a buffer of the picture's size; each texel
 * then blends them over the sky's gradient. Light is summed in linear values and converted for
 * display at the end.
 */
#include "art/tracks/sky_panorama.h"

#include <vector>

#include "art/geometry/mesh_builder.h"
#include "art/tracks/track_kit.h"
#include "engine/core/random.h"

namespace art {
namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 512;
// A sixteenth of the picture's texels, which spares most of the noise sums; `CloudField::At`
// smooths between the cells.
constexpr int kCloudWidth = 512;
constexpr int kCloudHeight = 128;
constexpr float kBelow = 0.12f;  ///< Radians of sky below the horizon.
// Sixty-four strips; the last column repeats the first direction with u at 1 instead of 0, so the
// picture does not run backwards across the closing strip.
constexpr int kDomeColumns = 65;
constexpr int kDomeRows = 17;
constexpr int kStarCount = 3200;  ///< Over the upper half of the sky.

/// Where a direction falls on the picture: the inverse of `Ray`.
Vec2 PlaceOf(Vec3 r) {
    // The clamp keeps a y that rounding has pushed past 1 from turning the arcsine into NaN.
    const float elevation = std::asin(std::clamp(r.y, -1.0f, 1.0f));
    float around = std::atan2(r.z, r.x) / (2 * engine::kPi);
    if (around < 0) around += 1;
    const float fall = std::clamp((elevation + kBelow) / (engine::kPi / 2 + kBelow), 0.0f, 1.0f);
    return {around, 1 - std::sqrt(fall)};
}

/// Linear light of the stars on the picture. Each is one texel, the finest the picture can hold, which the
/// screen magnifies a little and so never shimmers; most are faint, a few bright, and their colours run from
/// blue-white to amber, as a real sky's do.
std::vector<Vec3> PaintStars(float brightness, engine::Random& random) {
    std::vector<Vec3> light(static_cast<std::size_t>(kWidth * kHeight), Vec3(0));
    // Still full-sized and black, since `PaintSky` reads it at every texel.
    if (brightness <= 0) return light;
    for (int i = 0; i < kStarCount; ++i) {
        // Even over the sphere, not over the picture, whose top rows cover far less sky.
        const float y = random.Between(0.04f, 1);
        const float around = random.Between(0, 2 * engine::kPi);
        const float flat = std::sqrt(1 - y * y);
        const Vec2 at = PlaceOf({std::cos(around) * flat, y, std::sin(around) * flat});
        // A draw of 0.5 becomes 0.03, so half the stars get less than 0.09 of `brightness`, while
        // the strongest come near 1.44.
        const float magnitude = std::pow(random.Unit(), 5.0f);
        const Vec3 tint = glm::mix(Vec3(0.72f, 0.82f, 1), Vec3(1, 0.85f, 0.62f), random.Unit());
        const Vec3 star = tint * (brightness * (0.04f + 1.4f * magnitude)) * SmoothStep(0.04f, 0.3f, y);
        // A direction just short of a full turn can round to u = 1, which would be column 2048,
        // one past the end.
        const int column = std::min(static_cast<int>(at.x * kWidth), kWidth - 1);
        const int row = std::clamp(static_cast<int>(at.y * kHeight), 0, kHeight - 1);
        // Added, not assigned, so that two stars on one texel both count.
        light[static_cast<std::size_t>(row * kWidth + column)] += star;
    }
    return light;
}

/// The direction of a point of the picture, from its place (0 to 1 both ways).
Vec3 Ray(float u, float t) {
    // The square gives the horizon more rows than the zenith: t = 0 is straight up, t = 0.5 only
    // about 17 degrees, and the horizon lies near t = 0.73, with `kBelow` under it at t = 1.
    const float elevation = (1 - t) * (1 - t) * (engine::kPi / 2 + kBelow) - kBelow;
    const float around = u * 2 * engine::kPi;
    return {std::cos(around) * std::cos(elevation), std::sin(elevation),
            std::sin(around) * std::cos(elevation)};
}

/// Clouds over a ray, and the same a step towards the sun, for their lit edges.
struct CloudField {
    std::vector<Vec2> values;  ///< Density, and density sunward.

    Vec2 At(float u, float t) const {
        const float x = u * (kCloudWidth - 1);
        const float y = t * (kCloudHeight - 1);
        // Held one short of the last column because `i + 1` is read too: u = 1 gives x = 511, i =
        // 510 and a fraction of 1, which is exactly column 511.
        const int i = std::clamp(static_cast<int>(x), 0, kCloudWidth - 2);
        const int j = std::clamp(static_cast<int>(y), 0, kCloudHeight - 2);
        const auto v = [&](int a, int b) { return values[static_cast<std::size_t>(b * kCloudWidth + a)]; };
        const float fx = x - static_cast<float>(i);
        const float fy = y - static_cast<float>(j);
        return glm::mix(glm::mix(v(i, j), v(i + 1, j), fx), glm::mix(v(i, j + 1), v(i + 1, j + 1), fx), fy);
    }
};

CloudField Clouds(const SkyDesign& sky, Vec3 towardsSun) {
    CloudField field{std::vector<Vec2>(static_cast<std::size_t>(kCloudWidth * kCloudHeight))};
    const Vec2 flat(towardsSun.x, towardsSun.z);
    // With the sun straight overhead there is no level direction to normalise, so any fixed one
    // will do.
    const Vec2 sunward = glm::length(flat) > 1e-3f ? glm::normalize(flat) : Vec2(1, 0);
    const auto density = [&](Vec2 q) {
        q /= sky.cloudScale;
        return Fbm(q.x * 1.15f + 3, q.y * 0.6f + 1, 5) + 0.35f * Fbm(q.x * 0.3f, q.y * 0.3f, 1);
    };
    for (int j = 0; j < kCloudHeight; ++j) {
        for (int i = 0; i < kCloudWidth; ++i) {
            // The first and last columns look the same way, so the clouds join up at the picture's
            // seam.
            const Vec3 r =
                Ray(static_cast<float>(i) / (kCloudWidth - 1), static_cast<float>(j) / (kCloudHeight - 1));
            // Casts the ray onto a flat layer overhead, so that clouds crowd together towards the
            // horizon. The 0.13 keeps the divisor above zero at and below it, where q reaches
            // about 7.7 at most.
            const Vec2 q = Vec2(r.x, r.z) / (std::max(r.y, 0.0f) + 0.13f);
            field.values[static_cast<std::size_t>(j * kCloudWidth + i)] = {density(q),
                                                                           density(q + sunward * 0.12f)};
        }
    }
    return field;
}

}  // namespace

engine::Pixmap PaintSky(const TrackDescription& track, Vec3 towardsSun) {
    const SkyDesign& sky = track.sky;
    const CloudField clouds = Clouds(sky, towardsSun);
    const Vec3 zenith = ToLinear(sky.zenith);
    const Vec3 horizon = ToLinear(sky.horizon);
    const Vec3 glow = ToLinear(sky.glow);
    const Vec3 sun = ToLinear(track.sun.color) * track.sun.intensity;
    const Vec3 lit = ToLinear(sky.cloudLit);
    const Vec3 shade = ToLinear(sky.cloudShade);
    const Vec3 haze = ToLinear(track.air.fog);
    // More cloud lowers the threshold: with `clouds` at 0 cover begins at a density of 0.55, at 1
    // already at -0.05.
    const float coverEdge = 0.55f - 0.6f * sky.clouds;
    engine::Random random(track.seed + 5);
    const std::vector<Vec3> stars = PaintStars(sky.stars, random);

    engine::Pixmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float t = (static_cast<float>(y) + 0.5f) / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const Vec3 r = Ray(u, t);
            const float facing = glm::dot(r, towardsSun);
            const float s = std::max(facing, 0.0f);
            // 1 towards the sun, a sixteenth at right angles to it and 0 opposite, so the glow
            // warms one side of the horizon.
            const float w = std::pow(facing * 0.5f + 0.5f, 4.0f);
            Vec3 c = glm::mix(glm::mix(horizon, glow, w), zenith, SmoothStep(0.0f, 0.55f, r.y));
            // A wide halo and a tight one, down to half their strength about 11 and 3 degrees from
            // the sun.
            c += sun * (std::pow(s, 40.0f) * 0.12f + std::pow(s, 600.0f) * 0.35f);

            const Vec2 cloud = clouds.At(u, t);
            const float cover =
                SmoothStep(coverEdge, coverEdge + 0.42f, cloud.x) * SmoothStep(0.02f, 0.14f, r.y);
            const Vec3 edgeLit = glm::mix(lit, lit + sun * 0.25f, std::pow(s, 4.0f));
            // A cloud that thins out sunward is lit, one that thickens is shaded, and dense ones
            // darken a little. At density 0.5, a sunward 0.4 gives 0.64, but a sunward 0.6 gives
            // 0.
            const float light =
                std::clamp(0.5f + (cloud.x - cloud.y) * 3.2f - (cloud.x - 0.3f) * 0.9f, 0.0f, 1.0f);
            c = glm::mix(c, glm::mix(shade, edgeLit, light), cover * 0.9f);

            // The disc is full within about 0.8 degrees of the sun and gone by 1.3. Like the stars
            // it is added after the clouds, so each must be dimmed by the cover itself.
            c += sun * 2.5f * track.sun.discSize * SmoothStep(0.99975f, 0.9999f, s) * (1 - cover);
            c += stars[static_cast<std::size_t>(y * kWidth + x)] * (1 - cover);
            // Mixed in last, so that it veils sun, stars and clouds alike at the horizon.
            c = glm::mix(c, haze, SmoothStep(0.02f, -0.08f, r.y));
            // Up to half a display level of noise, the same in all three channels, breaks up the
            // bands that rounding would leave in so smooth a gradient.
            const Vec3 shown = ToDisplay(c) + Vec3(random.Between(-0.5f, 0.5f) / 255);
            picture.At(x, y) = engine::ToPixel(FromRgb(shown));
        }
    }
    return picture;
}

engine::MeshData BuildSkyDome(const TrackDescription& track, Vec3 towardsSun) {
    MeshBuilder mesh;
    mesh.Grid(kDomeColumns, kDomeRows, [&](int column, int row) {
        const float u = static_cast<float>(column) / (kDomeColumns - 1);
        const float t = static_cast<float>(row) / (kDomeRows - 1);
        const Vec3 r = Ray(u, t);
        return Vertex{r * kSkyRadius, -r, {u, t}, {}};
    });
    // The dome is the first submesh and the hills the second; materials given by index depend on
    // that order.
    mesh.EndSubmesh();

    const Vec3 sunward = engine::Direction(Vec3(towardsSun.x, 0, towardsSun.z), engine::kForward);
    const Vec3 fog = Rgb(track.air.fog);
    const Vec3 sunFog = Rgb(track.air.sunFog);
    for (int ring = 0; ring < 3; ++ring) {
        // Rings at 0.62, 0.76 and 0.90 of the sky's radius. Height grows faster than distance,
        // from 0.9 to 1.9 times `farHills`, so the farther ridges can show above the nearer.
        const float radius = 0.62f * kSkyRadius + static_cast<float>(ring) * 0.14f * kSkyRadius;
        mesh.Grid(241, 2, [&](int column, int k) {
            const float around = static_cast<float>(column) / 240 * 2 * engine::kPi;
            const Vec3 d(std::cos(around), 0, std::sin(around));
            const float towards = glm::dot(d, sunward);
            // The offset of 7 per ring gives each ridge its own outline. Towards the sun the hills
            // sink by up to 40 percent.
            const float height = track.ground.farHills * (0.9f + 0.5f * static_cast<float>(ring)) *
                                 (0.55f + 0.6f * Fbm(d.x * 3 + static_cast<float>(ring) * 7, d.z * 3, 6)) *
                                 (1 - 0.4f * SmoothStep(0.7f, 1, towards));
            const Vec3 air = glm::mix(fog, sunFog, std::pow(towards * 0.5f + 0.5f, 8.0f));
            // The share of the hills' own colour falls from 0.55 to 0.21 with distance, the rest
            // being air; the foot keeps only 0.6 of that share.
            const float clear = 0.55f - 0.17f * static_cast<float>(ring);
            const Vec3 color = glm::mix(air, Rgb(track.ground.farHillColor), k == 0 ? clear * 0.6f : clear);
            // The foot hangs 40 m below the horizon's level, and the crest is kept at least 2 m
            // above it however low the noise falls.
            return Vertex{d * radius + engine::kUp * (k == 1 ? std::max(height, 2.0f) : -40.0f),
                          -d,
                          {},
                          {FromRgb(color)}};
        });
    }
    mesh.EndSubmesh();
    return mesh.Take();
}

}  // namespace art
