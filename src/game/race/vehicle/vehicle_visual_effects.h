#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
#include "game/data/car_skin_data.h"
#include "game/prelude.h"
#include "game/race/vehicle/vehicle_controller.h"
#include "game/race/wheels/rotavel.h"

namespace Korvex {

/// Turns a car's skin record into what the player sees, and keeps its brake lights, steering wheel and neon
/// alive.
///
/// Fields: the references and materials below, and `degreesOfRotation`.
class VehicleVisualEffects final : public engine::Component {
public:
    enum class Flares { All, Front, Brake };

    void SetupVisualEffectForGarage() { Setup(false); }
    void SetupVisualEffectForGame() { Setup(true); }

    void SetCarSkinColor(const game::CarSkinData& skin);
    void SetCarSkinRim(const game::CarSkinData& skin);
    void SetCarVinyl(const game::CarSkinData& skin);
    void SetCarLivery(const game::CarSkinData& skin);
    void SetCarNeon(const game::CarSkinData& skin);
    void SetCarSpoiler(const game::CarSkinData& skin);

    /// These delete the stored picture too.
    void ClearCarVinyl(const std::string& saveName);
    void ClearCarLivery(const std::string& saveName);

    void SetCarLensFlares(Flares group, bool isActive);
    float GetCurrRimScale() const { return rimsRend.front()->Object().local.scale.y; }

    engine::Ref<engine::SceneObject> realisticSoundObj;

private:
    template <class T>
    using Ref = engine::Ref<T>;

    void Load(engine::SceneFields& fields) override;
    void OnFrame() override;

    void Setup(bool isRace);
    void TurnSteeringWheel() const;
    void ShowBraking(bool isBraking);
    engine::Material& Paint() const;

    Ref<VehicleController> controller;
    Ref<engine::SceneObject> steeringWheel;
    float degreesOfRotation = 420;  ///< Of the steering wheel, at full lock.
    Ref<engine::MeshRenderer> bodyRend;
    std::array<engine::MaterialPtr, 2> brakesMat;         ///< Off, on.
    std::vector<Ref<engine::SceneObject>> lensflareObjs;  ///< Two at the front, then the brake lamps.
    Ref<engine::SceneObject> mufflerFireObj;
    Ref<engine::SceneObject> fakeShadowObj;
    std::vector<Ref<game::Rotavel>> rotavels;
    std::vector<Ref<engine::MeshRenderer>> rimsRend;
    std::vector<Ref<engine::MeshRenderer>> calipersRend;
    Ref<engine::Projector> neonLightProj;
    Ref<engine::SceneObject> spoilerObj;

    int shownRimIndex = -1;
    engine::MeshPtr rimMesh;
    bool isPrevBrake = false;
    bool isNeonFade = false;
    engine::Color neonColor;
};

}  // namespace Korvex
