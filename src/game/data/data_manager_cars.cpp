/*
 * Supplies the figures the garage shows for cars and keeps the two copies its editors work on,
 * carData for the tune-up and carSkinData for the look. An editor first loads its copy with a
 * SetTemp method, then changes it through the setters; price, level and statistic getters keep
 * reading the saved records meanwhile. Edits in the copies reach the saved progress through a
 * purchase, or for a decal or livery slot through SetCarSkinTexture, which stores the look copy
 * and saves at once.
 */
#include "game/data/currency_text.h"
#include "game/data/data_manager.h"
#include "game/data/rules/car_statistics.h"
#include "game/data/rules/skin_edits.h"
#include "game/data/rules/upgrades.h"
#include "game/shell/message_manager.h"

namespace game {

using enum CustomizeCategory;

namespace {

/// The progress as it stands once that purchase, if any, is confirmed. An editor opened while the server
/// answers starts from it, or its own purchase would store back what the first one replaces.
AllGameData ToCome(const AllGameData& now, const Purchase* underWay) {
    // Works on a full copy because grant writes into the data it is given, and the live progress
    // must stay as it is until the server confirms.
    AllGameData data = now;
    if (underWay) underWay->grant(data);
    return data;
}

}  // namespace

// The data from ToCome is a temporary that dies at the end of this statement, so the record has to
// be copied out of it, not referred to.
void DataManager::SetTempTuneupCarData(std::string_view carName) {
    carData = purchaseUnderWay ? ToCome(allGameData, purchaseUnderWay).listSavedCarData.At(carName)
                               : GetCarData(carName);
}

void DataManager::SetTempCarSkinData(std::string_view carName) {
    carSkinData = purchaseUnderWay ? ToCome(allGameData, purchaseUnderWay).listSavedCarSkinData.At(carName)
                                   : GetCarSkinData(carName);
}

// This and the four getters below start from the saved record, so edits in carData do not show in
// them.
float DataManager::GetCurrentCarWeight(bool isForSlider) const {
    return CarStatistic::Weight(CurrentCar()).Shown(isForSlider);
}

float DataManager::GetCurrentCarTopSpeed(bool isForSlider) const {
    return CarStatistic::TopSpeed(CurrentCar()).Shown(isForSlider);
}

float DataManager::GetCurrentCarAcceleration(bool isForSlider) const {
    return CarStatistic::Acceleration(CurrentCar()).Shown(isForSlider);
}

float DataManager::GetCurrentCarHandling(bool isForSlider) const {
    return CarStatistic::Handling(CurrentCar()).Shown(isForSlider);
}

float DataManager::GetCurrentCarBrake(bool isForSlider) const {
    return CarStatistic::Brake(CurrentCar()).Shown(isForSlider);
}

std::string DataManager::GetCurrentCarPriceTag() const {
    const CarData& car = CurrentCar();
    // The parentheses make the two leading spaces apply to both currencies. A car with
    // unlockedMode 0 is priced in gold, one with another mode in diamonds.
    return "  " + (car.unlockedMode != 0 ? DiamondText(car.price) : GoldText(car.price));
}

int DataManager::GetCarNextLevelPriceValue(std::string_view carName, UpgradeCategory index) const {
    return NextLevelPrice(GetCarData(carName), index);
}

std::string DataManager::GetCarNextLevelPriceString(std::string_view carName, UpgradeCategory index) const {
    // Blank for a category without a level; the top level gets no special text here.
    return UpgradeLevel(GetCarData(carName), index) ? GoldText(GetCarNextLevelPriceValue(carName, index))
                                                    : "";
}

std::string DataManager::GetCarCurrentLevelString(std::string_view carName, UpgradeCategory index) const {
    const std::optional<int> level = UpgradeLevel(GetCarData(carName), index);
    if (!level) return "";
    // Level 2 reads LV2; the top level reads MAX instead of its number.
    return *level == kMaxUpgradeLevel ? "MAX" : "LV" + std::to_string(*level);
}

float DataManager::GetCarCurrentLevelSlider(std::string_view carName, UpgradeCategory index) const {
    // A category without a level counts as fully upgraded and fills the bar. The cast comes before
    // the division, as whole-number division would give 0 for every level below the top.
    return static_cast<float>(UpgradeLevel(GetCarData(carName), index).value_or(kMaxUpgradeLevel)) /
           kMaxUpgradeLevel;
}

void DataManager::SetTuneupCarData(TuneupSliderIndex index, float value) {
    // A slider may report many values during one drag; the set still holds its group's task once.
    if (const std::optional<int> task = Tune(carData, index, value)) tuneUpList.insert(*task);
}

std::optional<SliderRange> DataManager::GetSliderTuneupCarData(std::string_view carName,
                                                               TuneupSliderIndex index) const {
    return TuneupRange(GetCarData(carName), index);
}

void DataManager::SetCarSkinData(CustomizeCategory index, int subIndex, std::string value) {
    SetSkinColor(carSkinData, index, subIndex, std::move(value));
}

void DataManager::SetCarSkinData(CustomizeCategory index, int subIndex, float value) {
    SetSkinValue(carSkinData, index, subIndex, value);
    // The caliper has to fit the rim, so its scale is worked out again with each new diameter.
    // Without a garage the old scale stays.
    if (index == WHEEL && subIndex == WHEEL_RIM_DIAMETER && garage) {
        carSkinData.wheelCaliperScale = garage->CaliperScaleFor(value);
    }
}

std::string DataManager::GetTempCarSkinColorData(int subIndex) const {
    return SkinColor(carSkinData, PAINT, subIndex);
}

SliderRange DataManager::GetTempCarSkinGlossTintData(int subIndex) const {
    return SkinRange(carSkinData, PAINT, subIndex);
}

SliderRange DataManager::GetTempCarSkinRimData(int subIndex) const {
    return SkinRange(carSkinData, WHEEL, subIndex);
}

SliderRange DataManager::GetTempCarSkinNeonData(int subIndex) const {
    return SkinRange(carSkinData, NEON, subIndex);
}

SliderRange DataManager::GetTempCarSkinSpoilerData() const { return SkinRange(carSkinData, SPOILER, 0); }

int DataManager::GetTempCarSkinSlotData(int subIndex) const {
    if (subIndex == SKIN_DECAL_SLOT) return carSkinData.vinylSlotIndex;
    return subIndex == SKIN_LIVERY_SLOT ? carSkinData.liverySlotIndex : -1;
}

void DataManager::TempSetCarVinylTexture(const std::string& carName, int tempSkinIndex) {
    // The copy takes the slot even without a garage. The car's name serves just to find the
    // picture, so the copy must already be that car's.
    carSkinData.vinylSlotIndex = tempSkinIndex;
    if (garage) garage->LoadDecal(DecalSaveName(carName, tempSkinIndex));
}

void DataManager::SetCarSkinTexture(std::string_view carName, int subIndex, int tempSkinIndex) {
    // Both refusals come before the first change, so a refused choice leaves the copy and the
    // record as they were.
    if (!Helper::CheckConnection()) return Toast("message_connection_failed");
    if (!IsUserLogin()) return Toast("message_login_first");

    if (subIndex == SKIN_DECAL_SLOT) carSkinData.vinylSlotIndex = tempSkinIndex;
    if (subIndex == SKIN_LIVERY_SLOT) carSkinData.liverySlotIndex = tempSkinIndex;
    // The whole record is replaced, not just the slot, so the copy must have been loaded for this
    // same car.
    allGameData.listSavedCarSkinData.At(carName) = carSkinData;
    if (garage) garage->ShowSlot(subIndex);
    SaveGame();
}

}  // namespace game
