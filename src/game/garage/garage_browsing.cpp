// Browsing the cars, the selected car, and the shown car as the data store sees it.
#include "art/cars/car_model.h"
#include "engine/render/background_blur.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_rules.h"
#include "game/garage/skin_image_store.h"
#include "game/menus/setting_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/race/wheels/rotavel.h"
#include "game/shell/sound_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

// Holds a position in `objectCarList`, not a name, so reordering the cars changes which one a
// stored choice means.
constexpr std::string_view kSelectedCarKey = "car_index_selected";
/// Where a shown car stands on the showroom's floor.
const Vec3 kShownCarPosition{0, 0.15f, 0};

// Needs a current world; a missing main camera or blur component counts as not blurred.
bool IsBackgroundBlurred() {
    const engine::Camera* camera = engine::Camera::Main(*engine::World::Current());
    const auto* blur = camera ? camera->Object().Get<engine::BackgroundBlur>() : nullptr;
    return blur && blur->IsRunning();
}

}  // namespace

// Null while `carIndex` lies outside the list, which the methods of `GarageCar` rely on when no
// car is shown.
SceneObject* GarageManager::ShownCarObject() const {
    if (carIndex < 0 || carIndex >= int(objectCarList.size())) return nullptr;
    return objectCarList[std::size_t(carIndex)].Get();
}

// Expects an index within the list. All cars are switched off before one is switched on, so
// exactly one is active afterwards, whichever was shown before. The warmer is told last; it marks
// this car as built and queues its two neighbours.
void GarageManager::ShowCar(int index) {
    carIndex = index;
    carName = CarNameOfObject(objectCarList.at(std::size_t(index))->Name());
    for (const Ref<SceneObject>& car : objectCarList) car->SetActive(false);
    SceneObject& shown = *objectCarList[std::size_t(index)];
    shown.SetActive(true);
    shown.local.position = kShownCarPosition;
    carWarmer.Shown(objectCarList, index);
}

// With `isDefault` the step `inc` is ignored and the stored car is shown. That index goes through
// `WrapCarIndex` as well, since it may date from a list of another length.
void GarageManager::ChangeGarageCar(int inc, bool isDefault) {
    const int count = int(objectCarList.size());
    const int index = isDefault
                          ? WrapCarIndex(Service<platform::Preferences>().GetInt(kSelectedCarKey, 0), count)
                          : WrapCarIndex(carIndex + inc, count);
    // Has to come before the lock panel is updated, because `ShowHideCarLockContainer` stores the
    // `carIndex` that is set here.
    ShowCar(index);
    if (const auto* data = DataManager::Instance()) ShowHideCarLockContainer(!data->IsCarUnlocked());
    if (auto* settings = SettingManager::Instance()) {
        settings->EnableTouchpadUI(true);
        settings->ManualRotateTouchpadUI(false);
        if (IsBackgroundBlurred()) settings->EnableBlurEffect(false);
    }
    UpdateCarStatusUISettings();
    if (auto* sound = SoundManager::Instance()) sound->PlaySFXSound(SFXIndex::Click);
}

// Unlike `ChangeGarageCar` with `isDefault`, this discards the stored choice in favour of the
// first car, turns the blur on instead of off, and plays no click.
void GarageManager::ChangeGarageDefaultCar() {
    auto& preferences = Service<platform::Preferences>();
    preferences.SetInt(kSelectedCarKey, 0);
    ShowCar(WrapCarIndex(preferences.GetInt(kSelectedCarKey, 0), int(objectCarList.size())));
    if (const auto* data = DataManager::Instance()) ShowHideCarLockContainer(!data->IsCarUnlocked());
    if (auto* settings = SettingManager::Instance(); settings && !IsBackgroundBlurred())
        settings->EnableBlurEffect(true);
    UpdateCarStatusUISettings();
}

// Asks about the stored car, which need not be the one on show: with car 2 stored and a locked car
// 3 in view, the answer concerns car 2. Without a data store or any cars it is false.
bool GarageManager::OwnsSelectedCar() const {
    const auto* data = DataManager::Instance();
    if (!data || objectCarList.empty()) return false;
    const int index =
        WrapCarIndex(Service<platform::Preferences>().GetInt(kSelectedCarKey, 0), int(objectCarList.size()));
    const SceneObject* car = objectCarList[std::size_t(index)].Get();
    return car && data->GetCarData(CarNameOfObject(car->Name())).unlocked;
}

void GarageManager::ShowHideCarLockContainer(bool isShow) {
    carLockContainer->SetActive(isShow);
    carBestScoreContainer->SetActive(!isShow);
    garageControlPanel->SetActive(!isShow);
    // Only a car shown without the lock panel becomes the stored choice, so browsing across a
    // locked one leaves the earlier selection in place.
    if (!isShow) Service<platform::Preferences>().SetInt(kSelectedCarKey, carIndex);
}

std::string GarageCar::Name() const { return garage.carName; }

int GarageCar::Index() const { return garage.carIndex; }

SceneObject* GarageCar::Object() const { return garage.ShownCarObject(); }

// Null both when no car is shown and when the car has no `VehicleManager`; the methods below test
// for it before they touch the car.
VehicleManager* GarageCar::Rig() const {
    SceneObject* car = Object();
    return car ? car->Get<VehicleManager>() : nullptr;
}

float GarageCar::CaliperScaleFor(float rimInches) const {
    // A rim's scale grows with its diameter, so the calipers are sized from the rim shown now, scaled to the
    // new diameter, and fit the rim that the new diameter is about to build.
    const VehicleManager* rig = Rig();
    if (!rig) return 1;
    const float shownScale = rig->vehicleVisualEffects->GetCurrRimScale();
    const auto* wheel = Helper::FindComponentInChildren<Rotavel>(*Object());
    // Without a wheel, or with a diameter that cannot be divided by, the present scale is kept.
    if (!wheel || wheel->RimDiameter <= 0) return shownScale;
    // A rim of 18 inches shown at scale 0.9 gives 0.9 * 20 / 18 = 1.0 for a new rim of 20 inches.
    return shownScale * rimInches / wheel->RimDiameter;
}

// Every value other than `SKIN_DECAL_SLOT` is taken as the livery. Without a rig nothing happens.
void GarageCar::ShowSlot(int slotPart) {
    if (VehicleManager* rig = Rig())
        rig->SetupCarSkinData(garage.carName, true,
                              slotPart == SKIN_DECAL_SLOT ? SkinPart::VINYL : SkinPart::LIVERY);
}

void GarageCar::LoadDecal(const std::string& saveName) {
    if (VehicleManager* rig = Rig()) rig->vornPaintableTexture->Load(saveName);
}

std::function<void()> GarageCar::CaptureDecal() {
    VehicleManager* rig = Rig();
    // An empty action, not an empty `std::function`, so the caller can invoke the result without
    // testing it.
    if (!rig) return [] {};
    return rig->vornPaintableTexture->Capture();
}

}  // namespace game
