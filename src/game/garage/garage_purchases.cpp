// What the garage sells: cars, upgrade levels and looks, and a diamond for a rewarded ad. Each answer is for
// the car that it was asked for; the car on show may have changed by the time it comes.
#include <array>
#include <optional>

#include "game/data/data_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/skin_image_store.h"
#include "game/menus/admob_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/race/vehicle/vehicle_manager.h"
#include "game/shell/device_helpers.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"

namespace game {
namespace {

using Code = TransactionResultCode;

constexpr float kWatchCooldownSeconds = 120;

/// The toast of each refusal of one kind of purchase; a code without one shows nothing.
struct Refusals {
    std::optional<std::string_view> refused, unreachable, signedOut, outOfReach;

    std::optional<std::string_view> For(Code code) const {
        switch (code) {
            case Code::REFUSED: return refused;
            case Code::NO_CONNECTION: return unreachable;
            case Code::NOT_SIGNED_IN: return signedOut;
            case Code::OUT_OF_REACH: return outOfReach;
            case Code::DONE: break;
        }
        return std::nullopt;
    }
};

constexpr Refusals kLookRefusals{
    "message_failed_upgrade", "message_connection_failed", "message_login_first", {}};
constexpr Refusals kCarRefusals{"message_failed_upgrade", "message_connection_failed", "message_login_first",
                                "message_failed_apply_tuneup"};
constexpr Refusals kUpgradeRefusals{"message_failed_upgrade", "message_connection_failed",
                                    "message_login_first", "message_max_upgrade"};

/// By `CustomizeCategory`, the part of the look that an applied purchase shows again.
constexpr std::array kAppliedParts{SkinPart::PAINT, SkinPart::RIM, SkinPart::VINYL, SkinPart::NEON,
                                   SkinPart::SPOILER};

void Play(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

void Fail(std::string_view key) {
    Toast(key);
    Play(SFXIndex::Failure);
}

void Refuse(const Refusals& refusals, Code code) {
    if (const auto key = refusals.For(code)) Fail(*key);
}

void RefreshHub() {
    if (auto* hub = MainMenuManager::Instance()) hub->UpdateUISettings();
}

}  // namespace

void GarageManager::ApplyCarSkin() {
    auto* data = DataManager::Instance();
    if (!data) return;
    const std::string name = carName;
    const auto category = static_cast<CustomizeCategory>(tempIndex);
    const std::string decal = DecalSaveName(name, data->GetTempCarSkinData().vinylSlotIndex);
    StartRoutine(data->ApplyCarSkinData(name, category, tempSubIndex, [=, this](Code code) {
        if (code != Code::DONE) return Refuse(kLookRefusals, code);
        // The edit copy is shown again only where it still belongs: on its own car, in its own editor.
        const auto* store = DataManager::Instance();
        if (IsShown(name) && store && store->GetTempCarSkinData().name == name)
            Preview(kAppliedParts.at(std::size_t(category)));
        RefreshHub();
        // A painting that could not be written has told the player so, and is no success to cover that.
        if (category == CustomizeCategory::SKIN && Helper::IsDecalUnstored(decal)) return;
        Toast("message_success_apply_color_skin");
        Play(SFXIndex::ApplySuccess);
    }));
}

void GarageManager::BuyCar() {
    auto* data = DataManager::Instance();
    if (!data) return;
    const std::string name = carName;
    StartRoutine(data->BuyCar(name, [this, name](Code code) {
        // The lock always follows the shown car's own record: an answer for a car that is no longer shown
        // must neither unlock nor select the one that is.
        const auto* store = DataManager::Instance();
        if (IsShown(name) && store) ShowHideCarLockContainer(!store->IsCarUnlocked());
        if (code != Code::DONE) return Refuse(kCarRefusals, code);
        Toast("message_success_buy");
        RefreshHub();
        Play(SFXIndex::Success);
    }));
}

void GarageManager::UpgradeCar(int index) {
    auto* data = DataManager::Instance();
    if (!data) return;
    const std::string name = carName;
    StartRoutine(data->UpgradeCar(name, static_cast<UpgradeCategory>(index), [this, name](Code code) {
        if (code != Code::DONE) return Refuse(kUpgradeRefusals, code);
        Toast("message_success_upgrade");
        // Another car shown by now takes its own saved values whenever it is shown, and so will this one.
        if (VehicleManager* rig = shownCar.Rig(); rig && IsShown(name)) rig->SetupCarData(name, false);
        UpdateCarStatusUISettings();
        UpdateCarUpgradeUISettings();
        RefreshHub();
        Play(SFXIndex::ApplySuccess);
    }));
}

void GarageManager::WatchToGetDiamond() {
    const auto* data = DataManager::Instance();
    if (!Helper::CheckConnection()) return Fail("message_connection_failed");
    if (!data || !data->IsUserLogin()) return Fail("message_login_first");
    if (!data->IsDailyWatchAvaible()) return Fail("message_watch_diamond_max");
    if (isCoolDown) return Fail("message_setting_watch_cooldown");

    isCoolDown = true;
    if (auto* ads = AdmobManager::Instance()) {
        ads->SetPrizeIndex(static_cast<int>(AdPrizeIndex::DIAMOND));
        ads->ShowRewardedAd();
    }
    Play(SFXIndex::Click);
}

void GarageManager::SetDiamondReward() {
    auto* data = DataManager::Instance();
    if (!data) return;
    StartRoutine(data->CalcPlayerDiamond(1, [this](bool isCredited) {
        if (!isCredited) {
            isCoolDown = false;
            return Fail("message_watch_diamond_failed");
        }
        if (auto* store = DataManager::Instance()) store->CalcPlayerDailyWatch();
        RefreshHub();
        Toast("message_watch_diamond_success");
        Play(SFXIndex::Success);
        StartRoutine(WatchToGetDiamondRoutine(), "WatchToGetDiamondRoutine");
    }));
}

Routine GarageManager::WatchToGetDiamondRoutine() {
    co_await Seconds(kWatchCooldownSeconds);
    isCoolDown = false;
}

}  // namespace game
