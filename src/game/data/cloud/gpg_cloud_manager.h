#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/all_game_data.h"
#include "game/shell/singleton.h"
#include "game/shell/sound_manager.h"
#include "platform/cloud/play_games_client.h"

namespace game {

/// The player's whole progress kept in one saved game of the play-games service, written and read when the
/// player asks from the profile panel. The play-games account must have the signed-in game account's
/// e-mail address, letter for letter.
///
/// One sign-in, save or load at a time; while one runs the three buttons do nothing.
class GPGCloudManager final : public Singleton<GPGCloudManager> {
public:
    static constexpr std::string_view saveFileName = "qel_data.sav";

    /// The button "logout_signin_cloud_button".
    void LoginGoogleAccount();
    /// Called by the game's own sign-out, busy or not.
    void LogoutGoogleAccount();
    bool IsUserLoginGoogleAccount() const;
    /// The button "logout_signout_cloud_save_button".
    void SaveToCloud();
    /// The button "logout_signout_cloud_load_button".
    void LoadFromCloud();

    bool IsProcessing() const { return isProcessing; }

    /// The save file's record stream, built in memory.
    static std::string ObjectToByteArray(const AllGameData& obj);
    /// Empty for bytes that are not a saved `AllGameData`, an empty copy included.
    static std::optional<AllGameData> ByteArrayToObject(std::string_view data);

private:
    void OnCreate() override;
    void OnFrame() override;

    void InitializePlayGames();
    platform::PlayGamesClient& Client() const;
    Routine LoadRoutine();
    void OnLoaded(platform::SavedGameStatus status, const std::string& bytes);
    void Toast(std::string_view key) const;
    void Sound(SFXIndex index) const;

    bool isProcessing = false;
    std::string byteDatas;
};

}  // namespace game
