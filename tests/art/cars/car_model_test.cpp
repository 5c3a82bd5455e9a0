/*
 * Builds each car from its description in both details and tests the mesh by geometry: rays are
 * cast at its triangles to find holes, the spoiler's seat and the room round the tyres, and its
 * paint layout is drawn into a grid to find overlaps. The fixture holds the built car, and its
 * Triangles and Cast serve the tests that pick parts and shoot rays. The plain tests at the end
 * compare the two details with each other and feed the builder faulty descriptions.
 */
#include "art/cars/car_model.h"

#include <glm/gtx/intersect.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/cars/body/stencil.h"
#include "game/shell/car_names.h"
#include "support/temp_dir.h"

namespace art {
namespace {

using Corners = std::array<std::uint32_t, 3>;

/// Each car in each detail.
class EveryCar : public testing::TestWithParam<std::tuple<std::string_view, CarDetail>> {
protected:
    // Takes the parts from first to last, both included. A part's indices start where the part
    // before it ends: with ends 30 and 48, the second part holds indices 30 to 47, which is six
    // triangles.
    std::vector<Corners> Triangles(CarModel::Part first, CarModel::Part last) const {
        std::vector<Corners> triangles;
        const auto& indices = car.body.indices;
        for (std::uint32_t i = first == 0 ? 0 : car.body.submeshEnds[first - 1];
             i < car.body.submeshEnds[last]; i += 3) {
            triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
        }
        return triangles;
    }

    /// How far a ray goes before it meets the visible side of one of the triangles.
    std::optional<float> Cast(std::span<const Corners> triangles, Vec3 origin, Vec3 direction) const {
        // Stays empty when nothing is met. Distances are in lengths of the direction, so callers
        // pass unit vectors to get real ones.
        std::optional<float> nearest;
        const auto& at = car.body.positions;
        for (const auto& [a, b, c] : triangles) {
            Vec2 weights(0);
            float distance = 0;
            // The cross product is the side the corners' winding faces. It must point against the
            // ray, so a triangle seen from behind lets the ray through; hits behind the origin are
            // dropped too.
            if (glm::intersectRayTriangle(origin, direction, at[a], at[b], at[c], weights, distance) &&
                distance > 0 && glm::dot(glm::cross(at[b] - at[a], at[c] - at[a]), direction) < 0) {
                nearest = std::min(nearest.value_or(distance), distance);
            }
        }
        return nearest;
    }

    // Must stay declared before the car, whose initializer reads it; members are initialized in
    // order of declaration.
    const std::string_view name = std::get<0>(GetParam());
    const CarModel car = BuildCarModel(engine::Assets(), name, std::get<1>(GetParam()));
};

TEST_P(EveryCar, IsCompleteAndOfTheStatedSize) {
    // Stops the test here on a wrong count, because Triangles indexes these ends without a check.
    ASSERT_EQ(car.body.submeshEnds.size(), 5U);
    for (int part = CarModel::kPaint; part <= CarModel::kTrim; ++part) {
        EXPECT_FALSE(Triangles(CarModel::Part(part), CarModel::Part(part)).empty()) << part;
    }
    EXPECT_TRUE(
        std::ranges::all_of(car.body.normals, [](Vec3 n) { return std::abs(glm::length(n) - 1) < 1e-3f; }));

    const engine::Bounds stated = ReadCarDimensions(engine::Assets(), name).body;
    const engine::Bounds built = car.body.ComputeBounds();
    // This is the distance between whole corners, not a limit for each axis: 0.1 off on all three
    // axes makes 0.173 and fails.
    EXPECT_LT(glm::distance(stated.min, built.min), 0.17f);
    EXPECT_LT(glm::distance(stated.max, built.max), 0.17f);
    EXPECT_GT(car.headLamps[1].z, car.dimensions.wheelbase / 2);
    EXPECT_LT(car.brakeLamps[1].z, -car.dimensions.wheelbase / 2);
    EXPECT_LT(car.brakeLamps[0].x, -0.3f);

    // From the seats, every way out but through glass is closed.
    const auto all = Triangles(CarModel::kPaint, CarModel::kTrim);
    // A point just below and behind the steering wheel. Since Cast ignores back faces, the panels
    // round it need triangles that face inwards; the way up is not tried.
    const Vec3 lap = car.steeringWheelPosition - Vec3(0, 0.1f, 0.1f);
    for (const Vec3& way :
         {-engine::kUp, engine::kRight, -engine::kRight, engine::kForward, -engine::kForward}) {
        EXPECT_TRUE(Cast(all, lap, way));
    }

    const SpoilerSeat& seat = car.spoilerSeat;
    const Vec3 above(seat.halfWidth / 2, 3, seat.rearZ + seat.depth / 2);
    // The ray falls from a height of 3, so 3 less its length is the height of the surface. A miss
    // leaves 3, far from any likely seat.
    EXPECT_NEAR(above.y - Cast(all, above, -engine::kUp).value_or(0), seat.heightAt(above.x, above.z), 0.03f);
}

TEST_P(EveryCar, ClearsItsTyresStraightAndSteered) {
    const CarDimensions& size = car.dimensions;
    const auto all = Triangles(CarModel::kPaint, CarModel::kTrim);
    for (const auto& [axle, degrees] :
         {std::pair{-1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 40.0f}, {1.0f, -40.0f}}) {
        const Vec3 hub(size.frontTrack / 2, size.wheelRadius, axle * size.wheelbase / 2);
        std::vector<Corners> near;
        // Keeps only triangles whose first corner is close to the hub, so that the 24 rays need
        // not be tried against the whole car.
        std::ranges::copy_if(all, std::back_inserter(near), [&](const Corners& triangle) {
            return glm::distance(car.body.positions[triangle[0]], hub) < 0.9f;
        });
        for (int step = 0; step < 24; ++step) {
            // Whole-number division gives two steps the same angle, one for each shoulder of the
            // tyre, so 24 steps make twelve angles 30 degrees apart. Step 5 is 60 degrees on the
            // negative side.
            const Vec3 shoulder = engine::FromEuler({30 * (step / 2), degrees, 0}) *
                                  Vec3(size.tireWidth * (step % 2 == 0 ? 0.4f : -0.4f), size.wheelRadius, 0);
            // The bodywork must lie farther from the hub than the tyre's shoulder does. A ray that
            // meets nothing counts as 1, which is enough for a shoulder nearer than that: a width
            // of 0.2 and a radius of 0.35 put it at about 0.36.
            EXPECT_GT(Cast(near, hub, glm::normalize(shoulder)).value_or(1), glm::length(shoulder))
                << axle << " " << degrees << " " << step;
        }
    }
}

TEST_P(EveryCar, PaintIsLaidOutEvenlyWithoutOverlap) {
    constexpr int kSize = 256;
    std::vector<int> covers(std::size_t{kSize} * kSize);
    std::vector<Vec2> areas;  // On the car, and in the picture.
    Vec2 total(0);
    for (const auto& [a, b, c] : Triangles(CarModel::kPaint, CarModel::kPaint)) {
        const auto& at = car.body.positions;
        const std::array uv{car.body.uvs[a] * float{kSize}, car.body.uvs[b] * float{kSize},
                            car.body.uvs[c] * float{kSize}};
        // Both values are twice the triangle's area, and the factor cancels when they are divided
        // by totals made the same way.
        areas.emplace_back(glm::length(glm::cross(at[b] - at[a], at[c] - at[a])),
                           std::abs(glm::determinant(glm::mat2(uv[1] - uv[0], uv[2] - uv[0]))));
        total += areas.back();

        const glm::ivec2 low = glm::floor(glm::min(uv[0], glm::min(uv[1], uv[2])));
        const glm::ivec2 high = glm::max(uv[0], glm::max(uv[1], uv[2]));
        // Also keeps the index into covers within the grid below, so it has to stop the test and
        // not just note a failure.
        ASSERT_TRUE(low.x >= 0 && low.y >= 0 && high.x < kSize && high.y < kSize);
        if (areas.back().y < 1e-3f) continue;
        // Drawn in slightly, so that a grid point on an edge shared by two triangles is not
        // counted for both.
        const Stencil inside = Stencil::Around(uv).Shrunk(0.01f);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x)
                covers[y * kSize + x] += inside.DistanceTo(Vec2(x, y)) < 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(std::ranges::max(covers), 1);
    EXPECT_GT(std::ranges::count(covers, 1), kSize * kSize / 4);

    float even = 0;
    for (const Vec2& area : areas) {
        // The triangle's picture area per car area, relative to the whole paint's. If the paint
        // averages 4000 and a triangle has 3000, the density is 0.75 and counts as even.
        const float density = area.y / area.x / (total.y / total.x);
        if (density > 0.6f && density < 1.6f) even += area.x;
    }
    // Weighted by area on the car, so many tiny stretched triangles matter less than one large
    // panel.
    EXPECT_GT(even / total.x, 0.88f);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar,
                         testing::Combine(testing::ValuesIn(game::Helper::CarNames),
                                          testing::Values(CarDetail::Showroom, CarDetail::Race)),
                         [](const auto& info) {
                             // The detail varies fastest in Combine, so two neighbouring indices
                             // belong to one car: 4 and 5 become 2_showroom and 2_race. The
                             // divisor must match the number of details.
                             const bool isRace = std::get<1>(info.param) == CarDetail::Race;
                             return std::to_string(info.index / 2) + (isRace ? "_race" : "_showroom");
                         });

// The car's rays start from its lamps, so a race's car whose lamps had moved would score differently.
TEST(CarModel, InARaceIsAsLargeAndHasItsLampsWhereTheShowroomHasThem) {
    for (const std::string_view name : game::Helper::CarNames) {
        SCOPED_TRACE(name);
        const CarModel race = BuildCarModel(engine::Assets(), name, CarDetail::Race);
        const CarModel showroom = BuildCarModel(engine::Assets(), name);
        EXPECT_EQ(race.headLamps, showroom.headLamps);
        EXPECT_EQ(race.brakeLamps, showroom.brakeLamps);
        EXPECT_EQ(race.dimensions.body.min, showroom.dimensions.body.min);
        EXPECT_EQ(race.dimensions.body.max, showroom.dimensions.body.max);
        EXPECT_EQ(race.dimensions.wheelRadius, showroom.dimensions.wheelRadius);
        EXPECT_LT(race.body.indices.size(), showroom.body.indices.size());
    }
}

TEST(CarModel, AFaultyDescriptionIsRefusedWithItsPlace) {
    const std::string sound = "bases: [" + std::string(game::Helper::CarNames[0]) + "]\n";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"bases: [faulty]", "faulty.yaml:1: the bases go round in a circle"},
        {sound + "body: {widht: 2}", "faulty.yaml:2: unknown field 'widht'"},
        {sound + "body: {shoulder: [[1, 0.8], [0, 0.7]]}", "faulty.yaml:2: points must be in rising order"},
        {sound + "cabin: {doors: 2}", "faulty.yaml:2: each door needs a pillar"},
        {sound + "features: {a: {on: rear, box: [0, 0, 1, 1], fit: x}}",
         "faulty.yaml:2: nothing is called 'x'"},
    };
    const test::TempDir folder;
    for (const auto& [text, complaint] : cases) {
        folder.Write("cars/faulty.yaml", text);
        // The folder is laid over the real assets, so the faulty file is found there while the
        // base car still comes from the game's own. The build is wrapped in a lambda because the
        // matcher has to make the call itself to catch the error.
        const auto build = [&] { BuildCarModel(engine::Assets().OverlaidWith(folder.Path()), "faulty"); };
        EXPECT_THAT(build, testing::ThrowsMessage<engine::DataError>(testing::HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace art
