/*
 * Checks that readings of a car describe what is really on it, not what its record claims. The
 * fixture runs the game to the main menu, and the tests then change the car's decal texture,
 * record or paint and read the property again. Pictures for the livery come from a temporary
 * directory that the tests fill. The last test covers the comparison of read values with expected
 * ones.
 */
#include "playtest/car_reading.h"

#include <gmock/gmock.h>

#include <fstream>

#include "art/cars/car_model.h"
#include "engine/core/image_file.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/data_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/scene_names.h"
#include "playtest/temporary_directory.h"
#include "support/test_game.h"

namespace playtest {
namespace {

using engine::Vec3;

constexpr const char* kCar = "toyota_trueno_ae86";

/// The garage's first car in the main menu, which is the player's car there.
class CarReading : public testing::Test {
protected:
    CarReading() { game.RunToScene(game::kMainMenuScene); }

    std::string Read(std::string_view property) { return ReadCar(game.World(), property, pictures.Path()); }
    game::VehicleManager& Rig() { return *game.Object(kCar).Get<game::VehicleManager>(); }
    // Gives the renderer's own material, so a texture set through it is what the next reading
    // sees.
    engine::Material& Paint() {
        return *game.Object(std::string(kCar) + "/Body")
                    .Get<engine::MeshRenderer>()
                    ->materials.at(art::CarModel::kPaint);
    }

    test::TestGame game;
    TemporaryDirectory pictures;
};

/// A stamp on the body's right side, one metre ahead of its middle, and the same on the left when
/// `mirrored`.
void StampOnTheRight(game::VornPaintableTexture& texture, bool mirrored) {
    platform::DecalBrush brush;
    brush.color = engine::kWhite;
    brush.size = 0.6f;
    // The ray starts 4 m to the right of the car and points left, so it meets the right side
    // first.
    const auto hit = texture.Paintable()->Surface(1024, 1024)->Aim(Vec3(4, 0.6f, 1), -engine::kRight);
    ASSERT_TRUE(hit);
    texture.Stamp(platform::DecalProjector::Aim(brush, hit->point, hit->normal, engine::kUp), brush,
                  mirrored);
}

TEST_F(CarReading, TellsAMirroredDecalFromAOneSidedOne) {
    auto* data = game::DataManager::Instance();
    data->SetTempCarSkinData(kCar);
    game::VornPaintableTexture& texture = *Rig().vornPaintableTexture;
    texture.Activate();
    ASSERT_TRUE(texture.IsActivated());
    // An activated but unpainted texture reads "blank"; a material with no decal texture at all
    // reads "none", as at the end of this test.
    EXPECT_EQ(Read("decal"), "blank");

    StampOnTheRight(texture, false);
    game.Step();  // The painting reaches its texture once a frame.
    EXPECT_EQ(Read("decal"), "one side");
    // Goes over the first stamp and adds the same mark on the left, so the same texture changes
    // from one-sided to mirrored.
    StampOnTheRight(texture, true);
    game.Step();
    EXPECT_EQ(Read("decal"), "mirrored");

    Paint().Set("_DecalTex", engine::TexturePtr());
    EXPECT_EQ(Read("decal"), "none");
}

TEST_F(CarReading, ReadsTheRimsAndTheLiveryOffTheCarItself) {
    // The reading first agrees with the record. Then the record moves on by one, wrapping at 44,
    // while the wheels stay as they are; a reading that just echoed the record would fail there.
    const std::string design = Read("rim");
    EXPECT_EQ(design, std::to_string(Rig().carSkinData.wheelRimIndex));
    // A record that the wheels were never built from.
    Rig().carSkinData.wheelRimIndex = (Rig().carSkinData.wheelRimIndex + 1) % 44;
    EXPECT_THAT(Read("rim"), testing::StartsWith("not the recorded design"));

    EXPECT_EQ(Read("livery"), "none");
    // The stripe covers half of one row, so the picture is not uniform. The paint gets it resized
    // to 1024 by 1024, so the match has to survive scaling.
    engine::Pixmap picture(64, 48, {240, 150, 60, 255});
    for (int x = 0; x < 32; ++x) picture.At(x, 10) = {40, 60, 120, 255};
    std::ofstream(pictures.Path() / "stripe.png", std::ios::binary) << engine::EncodePng(picture);
    // The folder also holds a file that is no picture, which the search has to get past.
    std::ofstream(pictures.Path() / "notes.txt") << "not a picture";
    Paint().Set("_MainTex", std::make_shared<engine::Texture>(engine::Resized(picture, 1024, 1024)));
    EXPECT_EQ(Read("livery"), "stripe.png");
    // Plain black resembles no file in the folder, which must read differently from a car with no
    // livery.
    Paint().Set("_MainTex", std::make_shared<engine::Texture>(engine::Pixmap(1024, 1024, {0, 0, 0, 255})));
    EXPECT_EQ(Read("livery"), "another picture");

    EXPECT_EQ(Read("model"), kCar);
    EXPECT_EQ(Read("wings"), "");
}

// -0.400 and -0.404 differ by 0.004 and match, while -0.41 is 0.01 away and does not. Values that
// are not numbers must be equal as text, including their case.
TEST(CarValues, NumbersMatchToWithinHalfAHundredth) {
    EXPECT_TRUE(CarValueMatches("50.830", "50.83"));
    EXPECT_TRUE(CarValueMatches("-0.400", "-0.404"));
    EXPECT_FALSE(CarValueMatches("-0.400", "-0.41"));
    EXPECT_FALSE(CarValueMatches("0F8F55FF", "0f8f55ff"));
    EXPECT_TRUE(CarValueMatches("one side", "one side"));
}

}  // namespace
}  // namespace playtest
