#include "game/menus/ad_card.h"

#include <gtest/gtest.h>

#include "art/cars/car_model.h"

namespace game {
namespace {

TEST(AdCard, TheCarStandsOnTheRaceWheelsFittedToItsSize) {
    const platform::CardSubject subject = AdCardSubject(engine::Assets(), 1);
    ASSERT_EQ(subject.wheels.size(), 4u);
    ASSERT_GE(subject.wheel.size(), 3u);  // Tyre, rim and spokes at least.
    const engine::Bounds tyre = subject.wheel[0].mesh.ComputeBounds();
    const engine::Vec3 centre = subject.wheels[0].centre;
    // The tyre reaches the ground under the wheel's centre, and the spoke face lies on the outer (-x) side.
    EXPECT_NEAR(tyre.max.y - tyre.min.y, 2 * centre.y, 0.01f);
    EXPECT_NEAR(tyre.Centre().y, 0, 1e-3f);
    const engine::Bounds spokes = subject.wheel[2].mesh.ComputeBounds();
    EXPECT_LT(spokes.Centre().x, tyre.Centre().x - 0.03f);
    EXPECT_LT(spokes.max.y, tyre.max.y);
    // The front wheels are turned, the rear ones straight.
    EXPECT_NE(subject.wheels[0].steer, 0);
    EXPECT_EQ(subject.wheels[3].steer, 0);
}

}  // namespace
}  // namespace game
