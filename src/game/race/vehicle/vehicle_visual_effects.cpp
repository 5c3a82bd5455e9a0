/*
 * Applies a skin record to the car's materials, wheel parts and child objects, with a setter for
 * each aspect, and animates what changes during play. The setters work through the references that
 * `Load` links, so it has to run first. `SetCarNeon` leaves a colour and a fade flag for
 * `OnFrame`, which then rewrites the projector's colour in each frame while the fade is on.
 * Braking is handled as a change of state, and its flares go through the same `SetCarLensFlares`
 * that `Setup` uses.
 */
#include "game/race/vehicle/vehicle_visual_effects.h"

#include "art/cars/car_model.h"
#include "art/cars/parts/rims.h"
#include "engine/scene/world.h"
#include "game/garage/skin_image_store.h"
#include "game/race/vehicle/car_body.h"
#include "game/shell/display_helpers.h"
#include "platform/storage/preferences.h"

namespace Korvex {
namespace {

using art::CarModel;
using game::CarSkinData;
namespace Helper = game::Helper;

constexpr float kBrakeLightThreshold = 0.1f;
constexpr std::size_t kFrontFlareCount = 2;

void Tint(engine::Material& material, const std::string& color, std::string_view property, float amount) {
    material.Set("_Color", Helper::ToColor(color));
    material.Set(property, amount);
}

}  // namespace

void VehicleVisualEffects::SetCarSkinColor(const CarSkinData& skin) {
    Tint(Paint(), skin.bodyColor, "_Gloss", skin.bodyColorGlossy);
    Tint(*bodyRend->materials.at(CarModel::kWindow), skin.windowColor, "_Metallic", skin.windowColorTint);
    Tint(*bodyRend->materials.at(CarModel::kLampShade), skin.lampShadeColor, "_Metallic",
         skin.lampShadeColorTint);
    for (const auto& rim : rimsRend)
        Tint(*rim->materials.at(0), skin.rimColor, "_Gloss", skin.rimColorGlossy);
    for (const auto& caliper : calipersRend) {
        Tint(*caliper->materials.at(0), skin.caliperColor, "_Gloss", skin.caliperColorGlossy);
    }
    // Each child is painted, whether shown or not, so `SetCarSpoiler` can switch between them
    // without a repaint. Each one must carry a `MeshRenderer`.
    for (const engine::SceneObject& spoiler : spoilerObj->Children()) {
        Tint(*spoiler.Get<engine::MeshRenderer>()->materials.at(0), skin.bodyColor, "_Gloss",
             skin.bodyColorGlossy);
    }
}

void VehicleVisualEffects::SetCarSkinRim(const CarSkinData& skin) {
    // The rim is built again only when its index changes. The initial -1 makes the first call
    // build one for any index from 0 up; a change in the body's detail alone does not.
    if (shownRimIndex != skin.wheelRimIndex) {
        const art::CarDetail detail = Object().Get<game::CarBody>()->Detail();
        rimMesh =
            std::make_shared<engine::Mesh>(art::BuildRim(GetWorld().assets, skin.wheelRimIndex, detail));
        shownRimIndex = skin.wheelRimIndex;
    }
    std::vector<const game::Rotavel*> built;
    for (std::size_t i = 0; i < rotavels.size(); ++i) {
        game::Rotavel& wheel = *rotavels[i];
        wheel.TireHeight = skin.wheelTireHeight;
        wheel.RimDiameter = skin.wheelRimDiameter;
        wheel.ExternalSpokesMesh = rimMesh;
        // Only y and z are scaled, so the caliper keeps its extent along its parent's x.
        calipersRend.at(i)->Object().Parent()->local.scale = {1, skin.wheelCaliperScale,
                                                              skin.wheelCaliperScale};
        wheel.UpdateWheels();
        // Wheels alike, such as a rim and a tyre on all four, share one mesh that is sent once.
        wheel.ShareParts(built);
        // Added only after `ShareParts`, so that a wheel is offered those before it and never
        // itself; the first one gets an empty list.
        built.push_back(&wheel);
    }
}

void VehicleVisualEffects::SetCarVinyl(const CarSkinData& skin) {
    Paint().Set("_DecalTex", Helper::LoadSkinTexture(game::DecalSaveName(skin.name, skin.vinylSlotIndex)));
}

void VehicleVisualEffects::SetCarLivery(const CarSkinData& skin) {
    Paint().Set("_MainTex", Helper::LoadSkinTexture(game::LiverySaveName(skin.name, skin.liverySlotIndex)));
}

void VehicleVisualEffects::SetCarNeon(const CarSkinData& skin) {
    neonColor = Helper::ToColor(skin.neonColor);
    isNeonFade = skin.useNeonFade == 1;
    neonLightProj->Object().SetActive(skin.useNeonLight == 1);
    // Set outright, which also clears whatever shade an earlier fade had reached if this skin does
    // not fade.
    neonLightProj->material->Set("_Color", neonColor);
}

void VehicleVisualEffects::SetCarSpoiler(const CarSkinData& skin) {
    int index = 0;
    // The index counts the children in order: 2 shows the third and hides the others, and a number
    // that matches none, such as -1, hides them all.
    for (engine::SceneObject& spoiler : spoilerObj->Children())
        spoiler.SetActive(index++ == skin.spoilerIndex);
}

void VehicleVisualEffects::ClearCarVinyl(const std::string& saveName) {
    Helper::DeleteSkinImage(saveName);
    Paint().Set("_DecalTex", engine::TexturePtr());
    Service<platform::Preferences>().DeleteKey(saveName);
}

void VehicleVisualEffects::ClearCarLivery(const std::string& saveName) {
    Helper::DeleteSkinImage(saveName);
    Paint().Set("_MainTex", engine::TexturePtr());
}

void VehicleVisualEffects::SetCarLensFlares(Flares group, bool isActive) {
    for (std::size_t i = 0; i < lensflareObjs.size(); ++i) {
        const Flares own = i < kFrontFlareCount ? Flares::Front : Flares::Brake;
        if (group == Flares::All || group == own) lensflareObjs[i]->SetActive(isActive);
    }
}

void VehicleVisualEffects::Load(engine::SceneFields& fields) {
    controller = Object().Get<VehicleController>();
    fields.Link("steeringWheel", steeringWheel);
    fields.Read("degreesOfRotation", degreesOfRotation);
    fields.RequireLink("bodyRend", bodyRend);
    fields.Require("brakesMat", brakesMat);
    fields.RequireLink("lensflareObjs", lensflareObjs);
    fields.RequireLink("mufflerFireObj", mufflerFireObj);
    fields.RequireLink("fakeShadowObj", fakeShadowObj);
    fields.RequireLink("realisticSoundObj", realisticSoundObj);
    fields.RequireLink("rotavels", rotavels);
    fields.RequireLink("rimsRend", rimsRend);
    fields.RequireLink("calipersRend", calipersRend);
    fields.RequireLink("neonLightProj", neonLightProj);
    fields.RequireLink("spoilerObj", spoilerObj);
}

void VehicleVisualEffects::OnFrame() {
    if (steeringWheel) TurnSteeringWheel();

    const bool isBraking = controller->brakeInput > kBrakeLightThreshold;
    // `exchange` stores the new state and returns the old one, so the material and flares are
    // touched only in a frame where the two differ.
    if (std::exchange(isPrevBrake, isBraking) != isBraking) ShowBraking(isBraking);

    if (isNeonFade) {
        // A triangle wave with a period of two seconds: 0 at 0 s, 0.5 at 0.5 s, 1 (black) at 1 s,
        // and back to 0 at 2 s. The remainder is taken in double and narrowed only once it is
        // small.
        const auto darkness = static_cast<float>(1 - std::abs(std::fmod(Time().now, 2.0) - 1));
        neonLightProj->material->Set("_Color", Mix(neonColor, engine::kBlack, darkness));
    }
}

void VehicleVisualEffects::Setup(bool isRace) {
    fakeShadowObj->SetActive(true);
    realisticSoundObj->SetActive(isRace);
    mufflerFireObj->SetActive(false);
    SetCarLensFlares(Flares::All, !isRace);
}

void VehicleVisualEffects::TurnSteeringWheel() const {
    // The share of full lock, signed like the steer angle; a car that cannot steer gives 0 instead
    // of a division by zero. At 15 of 30 degrees and the default 420, the steering wheel turns by
    // -210 degrees.
    const float lock =
        controller->maxSteerAngle > 0 ? controller->steerAngle() / controller->maxSteerAngle : 0;
    steeringWheel->local.rotation = engine::AngleAxis(-degreesOfRotation * lock, engine::kForward);
}

void VehicleVisualEffects::ShowBraking(bool isBraking) {
    bodyRend->materials.at(CarModel::kBrakeLights) = brakesMat[isBraking ? 1 : 0];
    SetCarLensFlares(Flares::Brake, isBraking);
}

engine::Material& VehicleVisualEffects::Paint() const { return *bodyRend->materials.at(CarModel::kPaint); }

}  // namespace Korvex
