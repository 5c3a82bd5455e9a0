#pragma once

#include <string>

#include "engine/physics/rigid_body.h"
#include "game/data/car_data.h"
#include "game/data/car_skin_data.h"
#include "game/garage/paint/vorn_paintable_texture.h"
#include "game/prelude.h"
#include "game/race/vehicle/vehicle_audio.h"
#include "game/race/vehicle/vehicle_camera_controller.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "game/race/vehicle/vehicle_standard_input.h"
#include "game/race/vehicle/vehicle_tire_effects.h"
#include "game/race/vehicle/vehicle_view_config.h"
#include "game/race/vehicle/vehicle_visual_effects.h"

namespace game {

enum class SkinPart { ALL = -1, PAINT, RIM, VINYL, LIVERY, NEON, SPOILER };

/// The hub through which the game reaches a car. Whenever the car is enabled, it sets it up for the garage or
/// for a race, from its saved records. It must come after the car's other components.
///
/// Fields: `carName`.
class VehicleManager final : public Component {
public:
    /// Hands the saved record, or with `isTemp` the one being tuned, to the physics.
    void SetupCarData(std::string_view name, bool isTemp);
    /// Shows a part of the saved look, or with `isTemp` of the one being edited.
    void SetupCarSkinData(std::string_view name, bool isTemp, SkinPart index);
    /// Empties a decal slot when `index` is `SKIN_DECAL_SLOT`, else a livery slot.
    void ClearCarSkin(int index, int slot) const;

    std::string carName;
    Ref<Korvex::VehicleController> vehicleController;
    Ref<Korvex::VehicleViewConfig> vehicleViewConfig;
    Ref<Korvex::VehicleAudio> vehicleAudio;
    Ref<Korvex::VehicleTireEffects> vehicleTireEffects;
    Ref<Korvex::VehicleVisualEffects> vehicleVisualEffects;
    Ref<Korvex::VehicleStandardInput> vehicleStandardInput;
    Ref<Korvex::VehicleCameraController> vehicleCameraController;
    Ref<engine::RigidBody> carRigidbody;
    Ref<VornPaintable> vornPaintable;
    Ref<VornPaintableTexture> vornPaintableTexture;  ///< The body's decal, to paint on in the garage.

    CarData carData;          ///< As last handed to the physics.
    CarSkinData carSkinData;  ///< As last handed to the look, whichever part was shown.

private:
    void Load(SceneFields& fields) override;
    void OnEnable() override;

    void InitializeForGarage();
    void InitializeForGame();
    void ApplySavedRecords();
    void EnableComponents(bool isRace) const;
};

}  // namespace game
