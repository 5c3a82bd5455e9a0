/*
 * Checks how a car in the main menu takes on skins, tuning and lights, and that its wheels fit its
 * body. CarRig opens the menu, takes the car there and makes temporary copies of its skin and
 * tuning data. Tests change those copies and pass true to SetupCarSkinData or SetupCarData to show
 * them; false brings the saved look back. Stance checks let the simulation run first, since the
 * suspension needs time to settle.
 */
#include "game/race/vehicle/vehicle_manager.h"

#include <glm/gtx/intersect.hpp>
#include <gmock/gmock.h>

#include "art/cars/car_model.h"
#include "engine/core/image_file.h"
#include "game/data/data_manager.h"
#include "game/shell/car_names.h"
#include "game/shell/scene_lookup.h"
#include "support/test_game.h"

namespace game {
namespace {

using art::CarModel;
using engine::MeshRenderer;
using engine::TexturePtr;

/// The car in the showroom.
class CarRig : public testing::Test {
protected:
    CarRig() {
        game.RunToScene(kMainMenuScene);
        car = Helper::FindTComponentInScene<VehicleManager>();
        name = car->carName;
        data.SetTempCarSkinData(name);
        data.SetTempTuneupCarData(name);
    }

    engine::Material& BodyMaterial(CarModel::Part part) {
        return *game.Get<MeshRenderer>("Body").materials.at(part);
    }
    bool IsShown(std::string_view path) { return game.Object(path).IsActive(); }
    /// Puts that car in the showroom in place of the one there.
    void ShowCar(std::string_view key) {
        engine::SceneLoader& loader = game.World().loader;
        car->Object().Destroy();
        game.Step();
        // The name field is left alone, so after this it still holds the key of the first car.
        car = loader.Instantiate(loader.ReadPrefab(fmt::format("Car/{}", key))).Get<VehicleManager>();
    }

    // Declared first, because the next member asks for DataManager's instance as soon as it is
    // built, and so that the game outlives the reference to the car.
    test::TestGame game;
    DataManager& data = *DataManager::Instance();
    Ref<VehicleManager> car;
    std::string name;
};

TEST_F(CarRig, InTheGarageTheCarIsQuietWithItsLampsOn) {
    EXPECT_FALSE(car->vehicleAudio->IsEnabled());
    EXPECT_FALSE(car->vehicleTireEffects->IsEnabled());
    EXPECT_FALSE(IsShown("EngineSound"));
    EXPECT_TRUE(IsShown("HeadLamps/Left"));
    EXPECT_TRUE(game.App().Service<platform::Preferences>().HasKey(DecalSaveName(name, 9)));
}

TEST_F(CarRig, APreviewShowsOnlyItsOwnPartAndTheSavedLookComesBack) {
    const auto paint = [&] { return BodyMaterial(CarModel::kPaint).Get<Color>("_Color"); };
    const Color stock = paint();
    data.SetCarSkinData(CustomizeCategory::PAINT, PAINT_BODY, "FF0000FF");
    data.SetCarSkinData(CustomizeCategory::SPOILER, 0, 7);
    data.SetCarSkinData(CustomizeCategory::NEON, NEON_LIGHT, 1);

    car->SetupCarSkinData(name, true, SkinPart::SPOILER);
    // The whole temporary skin is taken over, red paint included, although a single part is shown
    // so far.
    EXPECT_EQ(car->carSkinData, data.GetTempCarSkinData());
    EXPECT_TRUE(IsShown("Spoiler7"));
    EXPECT_FALSE(game.Get<MeshRenderer>("Spoiler7").mesh->Data().indices.empty());
    EXPECT_EQ(game.Get<MeshRenderer>("Spoiler8").mesh, nullptr);
    EXPECT_EQ(paint(), stock);

    car->SetupCarSkinData(name, true, SkinPart::ALL);
    EXPECT_EQ(paint(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(game.Get<MeshRenderer>("Spoiler7").materials[0]->Get<Color>("_Color"), paint());
    EXPECT_TRUE(IsShown("Neon"));

    car->SetupCarSkinData(name, false, SkinPart::ALL);
    EXPECT_EQ(car->carSkinData, data.GetCarSkinData(name));
    EXPECT_EQ(paint(), stock);
    EXPECT_FALSE(IsShown("Spoiler7"));
    EXPECT_FALSE(IsShown("Neon"));
}

TEST_F(CarRig, ALargerRimLeavesTheWheelItsSize) {
    const auto tyreHeight = [&] {
        return game.Get<MeshRenderer>("RearLeft/Tire").mesh->GetBounds().Size().y;
    };
    const float height = tyreHeight();
    EXPECT_NEAR(car->vehicleVisualEffects->GetCurrRimScale(), data.GetCarSkinData(name).wheelCaliperScale,
                0.01f);

    data.SetCarSkinData(CustomizeCategory::WHEEL, WHEEL_RIM_DIAMETER, 22);
    car->SetupCarSkinData(name, true, SkinPart::RIM);
    // The rim's scale is its diameter over 18, here about 1.22. The tyre's wall has to get thinner
    // as the rim grows, or the whole wheel would grow too.
    EXPECT_NEAR(car->vehicleVisualEffects->GetCurrRimScale(), 22.0f / 18, 0.01f);
    EXPECT_NEAR(tyreHeight(), height, 0.005f);
}

TEST_F(CarRig, ATuneShowsInTheStance) {
    const auto hub = [&] { return game.Object("FrontRight/Spin").Position(); };
    game.Run(1);
    const float rideHeight = car->Object().Position().y;
    const Vec3 stockHub = hub();
    EXPECT_NEAR(rideHeight, 0, 0.01f);

    data.SetTuneupCarData(TuneupSliderIndex::FRONT_DISTANCE, 0.1f);
    data.SetTuneupCarData(TuneupSliderIndex::REAR_DISTANCE, 0.1f);
    data.SetTuneupCarData(TuneupSliderIndex::FRONT_OFFSET, 0.08f);
    data.SetTuneupCarData(TuneupSliderIndex::FRONT_CAMBER, 12);
    car->SetupCarData(name, true);
    EXPECT_EQ(car->carData, data.GetTempTuneupCarData());
    game.Run(2);

    EXPECT_LT(car->Object().Position().y, rideHeight - 0.03f);
    // Dropping y leaves the lowered ride out of the distance, so that the 8 cm offset remains.
    EXPECT_NEAR(glm::distance(hub() * Vec3(1, 0, 1), stockHub * Vec3(1, 0, 1)), 0.08f, 0.02f);
    // The height of a unit axis leaning by 12 degrees is sin 12, about 0.21.
    EXPECT_NEAR((game.Object("FrontRight/Knuckle").Rotation() * engine::kRight).y,
                std::sin(glm::radians(12.0f)), 0.02f);
}

TEST_F(CarRig, ClearingASlotEmptiesItsFileAndTheBodyAndNoOtherSlot) {
    const auto folder = game.App().Service<GameConfig>().dataDirectory / "Livery";
    auto& preferences = game.App().Service<platform::Preferences>();
    for (const std::string& saveName : {DecalSaveName(name, 0), LiverySaveName(name, 0)}) {
        platform::FileSystem().WriteWhole(folder / (saveName + ".png"),
                                          engine::EncodePng(engine::Pixmap(4, 4)));
    }
    preferences.SetString(DecalSaveName(name, 1), "a painting");
    // The setup comes after the files are written, so that clearing has pictures on the body to
    // remove.
    car->SetupCarSkinData(name, false, SkinPart::ALL);

    car->ClearCarSkin(SKIN_DECAL_SLOT, 0);
    EXPECT_EQ(BodyMaterial(CarModel::kPaint).Get<TexturePtr>("_DecalTex"), nullptr);
    EXPECT_NE(BodyMaterial(CarModel::kPaint).Get<TexturePtr>("_MainTex"), nullptr);
    EXPECT_FALSE(preferences.HasKey(DecalSaveName(name, 0)));
    car->ClearCarSkin(SKIN_LIVERY_SLOT, 0);
    // The folder is empty once both files are gone, the decal's through the first call and the
    // livery's through this one.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    car->Object().SetActive(false);
    // Switching the car back on gives slot 0 its key again but must not overwrite the painting in
    // slot 1.
    car->Object().SetActive(true);
    EXPECT_TRUE(preferences.HasKey(DecalSaveName(name, 0)));
    EXPECT_EQ(preferences.GetString(DecalSaveName(name, 1)), "a painting");
}

TEST_F(CarRig, BrakeLightsFollowThePedal) {
    const auto glow = [&] { return BodyMaterial(CarModel::kBrakeLights).Get<float>("_Glow", 1); };
    // The lamps light strictly above 0.1. The lit case comes first, so the second also shows that
    // they go out.
    for (const auto& [pedal, isLit] : {std::pair{0.11f, true}, {0.1f, false}}) {
        car->vehicleStandardInput->Brake = pedal;
        game.Step(3);
        EXPECT_EQ(glow() >= 1, isLit);
        EXPECT_EQ(IsShown("BrakeLamps/Right"), isLit);
    }
}

TEST_F(CarRig, TwoCarsKeepTheirOwnLooksAndOneComesBackAfterTheOtherIsGone) {
    engine::SceneLoader& loader = game.World().loader;
    SceneObject& twin = loader.Instantiate(loader.ReadPrefab("Car/" + name));
    twin.SetPosition({4, 0, 0});
    // Both cars have a Body, so the lookup starts from the given car and not from the whole scene.
    const auto paint = [](SceneObject& object) {
        return RequireChild<MeshRenderer>(object, "Body").materials[CarModel::kPaint]->Get<Color>("_Color");
    };
    const Color stock = paint(twin);
    data.SetCarSkinData(CustomizeCategory::PAINT, PAINT_BODY, "FF0000FF");
    car->SetupCarSkinData(name, true, SkinPart::PAINT);
    // Each car needs its own material: a shared one would turn the twin red as well.
    EXPECT_EQ(paint(twin), stock);

    game.Step(3);
    car->Object().SetActive(false);
    twin.Destroy();
    game.Step(3);
    car->Object().SetActive(true);
    game.Run(1);
    // Coming back puts on the saved look, not the red preview shown before.
    EXPECT_EQ(paint(car->Object()), stock);
    EXPECT_LT(glm::length(car->Object().Position()), 0.02f);
}

TEST_F(CarRig, EveryCarStandsOnItsWheels) {
    for (const std::string_view key : Helper::CarNames) {
        SCOPED_TRACE(key);
        ShowCar(key);
        game.Run(1);
        EXPECT_EQ(car->carName, key);
        // The car's origin lies at ground level, so a length near 0 rules out sinking, floating
        // and drifting sideways alike.
        EXPECT_LT(glm::length(car->Object().Position()), 0.02f);
    }
}

/// Whether some face of the body that looks towards the hub lies between the hub and the tread.
bool TyreMeetsBody(SceneObject& car, const SceneObject& tyre) {
    const Vec3 hub = tyre.Position();
    // Brings the body's corners into world space, where the hub and the tread are measured too.
    const glm::mat4 toBody = RequireChild(car, "Body").WorldMatrix();
    const engine::MeshData& body = RequireChild<MeshRenderer>(car, "Body").mesh->Data();
    std::vector<std::array<Vec3, 3>> near;
    for (std::size_t i = 0; i + 2 < body.indices.size(); i += 3) {
        std::array<Vec3, 3> corners;
        for (std::size_t c = 0; c < 3; ++c)
            corners[c] = toBody * glm::vec4(body.positions[body.indices[i + c]], 1);
        // A cheap filter that spares the loop below from testing the whole body against each tyre
        // vertex. It looks at the first corner only.
        if (glm::distance(corners[0], hub) < 1) near.push_back(corners);
    }

    const glm::mat4 toWorld = tyre.WorldMatrix();
    for (const Vec3& point : tyre.Get<MeshRenderer>()->mesh->Data().positions) {
        const Vec3 tread = toWorld * glm::vec4(point, 1);
        // At length 1 the direction makes the intersection distance come out in metres, comparable
        // with the hub's distance to the tread.
        const Vec3 direction = glm::normalize(tread - hub);
        for (const auto& [a, b, c] : near) {
            Vec2 weights(0);
            float distance = 0;
            // A hit counts if it lies ahead of the hub and short of the tread. The cross product
            // is the face's normal; a negative dot product means it points back towards the hub,
            // so faces turned the other way are ignored.
            if (glm::intersectRayTriangle(hub, direction, a, b, c, weights, distance) && distance > 0 &&
                distance < glm::distance(hub, tread) && glm::dot(glm::cross(b - a, c - a), direction) < 0) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(CarRig, NoTyreMeetsTheBodyStandingStraightOrAtFullLock) {
    for (const std::string_view key : Helper::CarNames) {
        SCOPED_TRACE(key);
        ShowCar(key);
        for (const float steer : {0.0f, 1.0f, -1.0f}) {
            car->vehicleStandardInput->Steer = steer;
            game.Run(1);
            const Korvex::VehicleController& controller = *car->vehicleController;
            // Stops the test if the wheels have not reached the asked angle after a second, since
            // the fit would then be checked in the wrong position.
            ASSERT_NEAR(controller.steerAngle(), steer * controller.maxSteerAngle, 0.5f);
            for (const char* corner : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
                // The menu holds every car, so the tyre is looked up under this one.
                const SceneObject& tyre = RequireChild(RequireChild(car->Object(), corner), "Tire");
                EXPECT_FALSE(TyreMeetsBody(car->Object(), tyre)) << corner << " steered " << steer;
            }
        }
    }
}

}  // namespace
}  // namespace game
