/*
 * Gathers a car's components when the scene is loaded and, each time the car is enabled, hands
 * them its records and prepares them for the garage or a race. Both setups keep one order:
 * records, view, camera, effects, and last the enabled flags. The records come from the
 * `DataManager`; without one, that part is skipped and the components keep what they had.
 */
#include "game/race/vehicle/vehicle_manager.h"

#include <array>

#include "game/data/data_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scene_names.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

using Look = Korvex::VehicleVisualEffects;

/// By `SkinPart`.
constexpr std::array kSkinParts{&Look::SetCarSkinColor, &Look::SetCarSkinRim, &Look::SetCarVinyl,
                                &Look::SetCarLivery,    &Look::SetCarNeon,    &Look::SetCarSpoiler};

// The type of each reference decides what is searched for, so adding a member to the call in
// `Load` is enough to have it both found and required.
template <class... T>
void Collect(SceneObject& car, const SceneFields& fields, Ref<T>&... parts) {
    const auto collect = [&]<class Part>(Ref<Part>& part) {
        part = Helper::FindComponentInChildren<Part>(car);
        if (!part) fields.Node().Fail("a car needs a " + engine::BareTypeName(typeid(Part)));
    };
    (collect(parts), ...);
}

}  // namespace

void VehicleManager::SetupCarData(std::string_view name, bool isTemp) {
    if (const DataManager* data = DataManager::Instance()) {
        // With `isTemp`, `name` is ignored.
        carData = isTemp ? data->GetTempTuneupCarData() : data->GetCarData(name);
        vehicleController->SetupCarData(carData);
    }
}

void VehicleManager::SetupCarSkinData(std::string_view name, bool isTemp, SkinPart index) {
    const DataManager* data = DataManager::Instance();
    if (!data) return;

    carSkinData = isTemp ? data->GetTempCarSkinData() : data->GetCarSkinData(name);
    for (std::size_t part = 0; part < kSkinParts.size(); ++part) {
        // The enum value is the index into `kSkinParts`, so both must keep the same order: `VINYL`
        // is 2 and calls `SetCarVinyl`. `ALL` is -1, which matches no index and needs its own
        // test.
        if (index == SkinPart::ALL || index == static_cast<SkinPart>(part)) {
            std::invoke(kSkinParts[part], *vehicleVisualEffects, carSkinData);
        }
    }
}

void VehicleManager::ClearCarSkin(int index, int slot) const {
    if (index == SKIN_DECAL_SLOT) {
        vehicleVisualEffects->ClearCarVinyl(DecalSaveName(carName, slot));
    } else {
        vehicleVisualEffects->ClearCarLivery(LiverySaveName(carName, slot));
    }
}

void VehicleManager::Load(SceneFields& fields) {
    fields.Require("carName", carName);
    Collect(Object(), fields, vehicleController, vehicleViewConfig, vehicleAudio, vehicleTireEffects,
            vehicleVisualEffects, vehicleStandardInput, vehicleCameraController, carRigidbody, vornPaintable,
            vornPaintableTexture);
}

void VehicleManager::OnEnable() {
    // A car with no saved decal in slot 0 gets its first textures here, ahead of the setup that
    // applies its look.
    if (!Service<platform::Preferences>().HasKey(DecalSaveName(carName, 0))) {
        Helper::GenerateFirstTimeSkinTexture(carName);
    }
    // In the initialize scene neither branch runs, so the components stay as they were loaded.
    if (Helper::IsMainMenuScene()) {
        InitializeForGarage();
    } else if (!Helper::IsInitializeScene()) {
        InitializeForGame();
    }
}

void VehicleManager::InitializeForGarage() {
    ApplySavedRecords();
    vehicleViewConfig->SetupViewForGarage();
    vehicleCameraController->SetupCameraForGarage();
    vehicleVisualEffects->SetupVisualEffectForGarage();
    EnableComponents(false);
}

void VehicleManager::InitializeForGame() {
    ApplySavedRecords();
    vehicleViewConfig->SetupViewForGame();
    vehicleCameraController->SetupCameraForGame();
    vehicleVisualEffects->SetupVisualEffectForGame();
    EnableComponents(true);
}

void VehicleManager::ApplySavedRecords() {
    SetupCarData(carName, false);
    SetupCarSkinData(carName, false, SkinPart::ALL);
}

void VehicleManager::EnableComponents(bool isRace) const {
    vehicleController->SetEnabled(true);
    vehicleViewConfig->SetEnabled(true);
    vehicleAudio->SetEnabled(isRace);
    vehicleTireEffects->SetEnabled(isRace);
    vehicleVisualEffects->SetEnabled(true);
    vehicleStandardInput->SetEnabled(true);
    vehicleCameraController->SetEnabled(true);

    vehicleController->IsShowOff = false;
    // This overrides the value read from the scene, in a race too: the car starts without a
    // driver, and other code has to set the flag before the controls count.
    vehicleStandardInput->IsControlable = false;
    vehicleAudio->isHeatingEngine = isRace;
}

}  // namespace game
