/*
 * Signs the player in to the play-games service and copies the whole progress to and from one
 * saved game there. Requests are answered through callbacks, possibly after this object has gone,
 * so those hold a `Ref` and test it before use. `isProcessing` is raised before a request and
 * lowered once its outcome is known, which keeps sign-in, save and load from overlapping. Loaded
 * bytes pass through `ByteArrayToObject` and then the data manager's version check before the
 * menus are refreshed.
 */
#include "game/data/cloud/gpg_cloud_manager.h"

#include "engine/core/log.h"
#include "game/data/account/account_protocol.h"
#include "game/data/data_manager.h"
#include "game/data/profile_manager.h"
#include "game/data/save/save_game_file.h"
#include "game/garage/garage_manager.h"
#include "game/menus/main_menu_manager.h"
#include "game/shell/message_manager.h"
#include "game/shell/text_manager.h"
#include "platform/storage/preferences.h"

namespace game {
namespace {

using platform::SavedGame;
using platform::SavedGameStatus;

constexpr float kToastSeconds = 2;

/// Clears the busy flag however the routine ends, stopped with its object included.
struct ProcessingGuard {
    Ref<GPGCloudManager> manager;
    bool& flag;
    ~ProcessingGuard() {
        // `flag` is a member of the manager, so it may be written only while the manager still
        // exists.
        if (manager) flag = false;
    }
};

}  // namespace

void GPGCloudManager::OnCreate() { InitializePlayGames(); }

void GPGCloudManager::InitializePlayGames() {
    Client().Initialize({.enableSavedGames = true, .requestEmail = true});
    Client().SetDebugLog(false);
}

void GPGCloudManager::OnFrame() { Client().DeliverAnswers(); }

platform::PlayGamesClient& GPGCloudManager::Client() const { return Service<platform::PlayGamesClient>(); }

void GPGCloudManager::LoginGoogleAccount() {
    if (isProcessing) return;
    isProcessing = true;
    // `client` is captured apart from `self` because the sign-out below is needed just when `self`
    // is empty.
    Client().Authenticate([self = Ref<GPGCloudManager>(this), &client = Client()](bool success) {
        // With the menu gone nobody compares the addresses, so the sign-in is not kept.
        if (!self) {
            if (success) client.SignOut();
            return;
        }
        // Cleared before the outcome is looked at, so that a failed or mismatched sign-in leaves
        // the buttons working too.
        self->isProcessing = false;
        if (!success) return self->Toast("message_signin_failed");
        const std::string email = self->Service<platform::Preferences>().GetString(kEmailPreference);
        // An exact comparison: an address that differs only in upper and lower case is signed out
        // again.
        if (email == self->Client().UserEmail()) {
            if (auto* profile = ProfileManager::Instance()) profile->SetActivePlayGames(false);
            self->Toast("message_signin_success");
            self->Sound(SFXIndex::Success);
        } else {
            self->Client().SignOut();
            self->Toast("message_signin_email_not_same");
            self->Sound(SFXIndex::Failure);
        }
    });
    Sound(SFXIndex::Click);
}

void GPGCloudManager::LogoutGoogleAccount() {
    if (Client().IsAuthenticated()) Client().SignOut();
}

bool GPGCloudManager::IsUserLoginGoogleAccount() const { return Client().IsAuthenticated(); }

void GPGCloudManager::SaveToCloud() {
    if (!IsUserLoginGoogleAccount() || isProcessing) return;
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    // The progress is turned into bytes now, before the saved game is opened. What the player
    // earns while the service is answering is not part of this save.
    byteDatas = ObjectToByteArray(data->GetAllGameData());
    isProcessing = true;

    // Captures nothing and takes the manager as an argument, so the open and the commit callback
    // can each carry a copy.
    const auto failed = [](GPGCloudManager& self) {
        self.isProcessing = false;
        self.Toast("message_cloud_failed_save_data");
        self.Sound(SFXIndex::Failure);
    };
    Client().OpenWithAutomaticConflictResolution(
        std::string(saveFileName), platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolution::UseLongestPlaytime,
        [self = Ref<GPGCloudManager>(this), failed](SavedGameStatus status, const SavedGame& game) {
            if (!self) return;
            if (status != SavedGameStatus::Success) return failed(*self);
            // `exchange` hands the bytes over and leaves the member empty, so no second copy of
            // the progress stays in memory.
            self->Client().CommitUpdate(game, {}, std::exchange(self->byteDatas, {}),
                                        [self, failed](SavedGameStatus committed, const SavedGame&) {
                                            // Tested again, since the manager may have gone
                                            // between the open and the commit.
                                            if (!self) return;
                                            if (committed != SavedGameStatus::Success) return failed(*self);
                                            self->isProcessing = false;
                                            self->Toast("message_cloud_success_save_data");
                                            self->Sound(SFXIndex::Success);
                                        });
        });
    Sound(SFXIndex::Click);
}

void GPGCloudManager::LoadFromCloud() {
    if (!IsUserLoginGoogleAccount() || isProcessing) return;
    StartRoutine(LoadRoutine(), "LoadRoutine");
    Sound(SFXIndex::Click);
}

// Stays alive until `OnLoaded` lowers the flag. If the routine is stopped before that, the guard
// lowers it instead, and the buttons do not stay blocked.
Routine GPGCloudManager::LoadRoutine() {
    isProcessing = true;
    const ProcessingGuard guard{this, isProcessing};
    Client().OpenWithAutomaticConflictResolution(
        std::string(saveFileName), platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolution::UseLongestPlaytime,
        [self = Ref<GPGCloudManager>(this)](SavedGameStatus status, const SavedGame& game) {
            if (!self) return;
            // A failed open takes the same way out as a failed read; the empty text is never
            // parsed, because `OnLoaded` checks the status first.
            if (status != SavedGameStatus::Success) return self->OnLoaded(status, "");
            self->Client().ReadBinaryData(game, [self](SavedGameStatus read, std::string bytes) {
                if (self) self->OnLoaded(read, bytes);
            });
        });
    while (isProcessing) co_await NextFrame();
}

void GPGCloudManager::OnLoaded(SavedGameStatus status, const std::string& bytes) {
    isProcessing = false;
    DataManager* data = DataManager::Instance();
    std::optional<AllGameData> loaded;
    // `loaded` stays empty after a failed request, without a data manager or for unreadable bytes.
    // Once it is filled, `data` is known not to be null, which the call below relies on.
    if (status == SavedGameStatus::Success && data) loaded = ByteArrayToObject(bytes);
    try {
        // Thrown only to reach the handler below, so that a missing copy and one refused by
        // `CheckVersioning` end in the same log entry, message and sound.
        if (!loaded) throw SaveGameError("the cloud copy is no saved progress");
        data->CheckVersioning(std::move(*loaded));
    } catch (const SaveGameError& error) {
        engine::LogWarning("[GPGCloudManager] The cloud copy was not loaded: {}", error.what());
        Toast("message_cloud_failed_load_data");
        Sound(SFXIndex::Failure);
        return;
    }
    Toast("message_cloud_success_load_data");
    // These panels still show the old progress. Each is refreshed only if it exists at the moment.
    if (auto* menu = MainMenuManager::Instance()) menu->UpdateUISettings();
    if (auto* garage = GarageManager::Instance()) garage->ChangeGarageDefaultCar();
    if (auto* profile = ProfileManager::Instance()) profile->ShowHideProfilePanel(false);
    Sound(SFXIndex::Success);
}

std::string GPGCloudManager::ObjectToByteArray(const AllGameData& obj) { return WriteSaveGame(obj); }

// Turns a `SaveGameError` into an empty result; other exceptions pass through to the caller.
std::optional<AllGameData> GPGCloudManager::ByteArrayToObject(std::string_view data) {
    try {
        return ReadSaveGame(data);
    } catch (const SaveGameError& error) {
        engine::LogWarning("[GPGCloudManager] The cloud copy is unreadable: {}", error.what());
        return std::nullopt;
    }
}

// Shows nothing when either the message or the text manager is absent.
void GPGCloudManager::Toast(std::string_view key) const {
    auto* messages = MessageManager::Instance();
    auto* texts = TextManager::Instance();
    if (messages && texts) messages->ShowMessage(texts->GetText(key), kToastSeconds);
}

void GPGCloudManager::Sound(SFXIndex index) const {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(index);
}

}  // namespace game
