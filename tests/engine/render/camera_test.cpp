#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace engine {
namespace {

float Degrees(float radians) { return glm::degrees(radians); }

TEST(Camera, ANarrowerViewThanItsFramingKeepsTheWidthAndGrowsTaller) {
    test::TestGame game("- {name: Eye, Camera: {fieldOfView: 60}}");
    Camera& camera = game.Get<Camera>("Eye");
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(4.0f / 3)), 60, 1e-4f);  // Framed for none.

    camera.framedAspect = 16.0f / 9;
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(16.0f / 9)), 60, 1e-4f);
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(21.0f / 9)), 60, 1e-4f);
    // tan(30°) · (16/9) / (4/3) = 0.770, the half-height of a view as wide as the framed one.
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(4.0f / 3)), 75.18f, 0.01f);
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(0.2f)), 110, 1e-3f);  // However narrow.
    EXPECT_NEAR(Degrees(camera.VerticalFieldOfView(0)), 60, 1e-4f);
}

}  // namespace
}  // namespace engine
