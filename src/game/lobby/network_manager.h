#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/loading/scene_fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"
#include "game/shell/scene_lookup.h"
#include "platform/rooms/room_service.h"

namespace game {

class CustomMode;
class MaxPlayer;
class PlayerListing;
class RoomListing;

/// The online lobby: a nickname and a connection, then a room made from the form, a random open room or
/// one picked from the list; inside the room a row for each player, and the host's start, which takes every
/// client of the room to the online race. Exactly one of its panels shows at a time, and each of them has a
/// way back to the main menu.
///
/// Fields: `IsForTesting` (shows the start button to every client), `connectionStatusText`, `panelObjects`
/// ("LoginPanel", "GameOptionPanel", "JoinRandomRoomPanel", "RoomListPanel", "InsideRoomPanel"),
/// `playerNameInput`, `roomNameInput`, `roomPasswordInput`, `maxPlayer`, `customMode`, `playerListTemplate`,
/// `playerListContentObject`, `startGameButton`, `roomListEntryTemplate`, `roomListContentObject`, and
/// `lobbyUIObj`, under which the buttons are found by name and every label named "lobby_..." shows its text.
class NetworkManager final : public Component, public platform::RoomListener {
public:
    ~NetworkManager() override;

    void OnLoginButtonClick();
    void OnCreateRoomButtonClick();
    void OnJoinRandomRoomButtonClick();
    void OnShowRoomListButtonClick();
    void OnShowRoomBackButtonClick();
    void OnLeaveGameButtonClick();
    void OnStartGameButtonClick();
    /// Leaves whatever room or lobby the player is in and goes back to the main menu.
    void OnBackToMenuButtonClick();

    void ActivatePanel(std::string_view panelName);
    void ClearRoomListView();
    void UpdateRoomInfo();
    void CheckIfPlayerReady();

    /// The name of the panel that shows, or empty.
    std::string ActivePanel() const;
    const std::map<std::string, platform::RoomInfo>& CachedRooms() const { return cachedRoomList; }
    /// The rows in the order of the room's player list.
    std::vector<PlayerListing*> PlayerRows() const;
    std::vector<RoomListing*> RoomRows() const;

    bool IsForTesting = false;

    // What the room service reports.
    void OnConnectedToMaster() override;
    void OnDisconnected(const std::string& reason) override;
    void OnLeftLobby() override;
    void OnRoomListUpdate(const std::vector<platform::RoomInfo>& changed) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(const std::string& message) override;
    void OnJoinRandomFailed(const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const platform::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const platform::RoomPlayer& player) override;
    void OnPlayerPropertiesUpdate(const platform::RoomPlayer& player,
                                  const platform::RoomProperties& changed) override;
    void OnMasterClientSwitched(const platform::RoomPlayer& host) override;
    void OnLoadLevel(const std::string& scene) override;

private:
    // The lobby's panels, by their objects' names in the scene.
    static constexpr std::string_view kLoginPanel = "LoginPanel";
    static constexpr std::string_view kGameOptionPanel = "GameOptionPanel";
    static constexpr std::string_view kJoinRandomRoomPanel = "JoinRandomRoomPanel";
    static constexpr std::string_view kRoomListPanel = "RoomListPanel";
    static constexpr std::string_view kInsideRoomPanel = "InsideRoomPanel";

    /// A protocol key as the service's properties take it.
    static std::string Key(std::string_view key) { return std::string(key); }

    void Load(SceneFields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    platform::RoomService& Rooms() const { return *service; }
    void WireButtons();
    void Relabel(SceneObject& root) const;
    void CreateRoom();
    void AddPlayerRow(const platform::RoomPlayer& player);
    void ClearPlayerRows();
    /// The rows follow the room's list, whose order survives players coming and going.
    void OrderPlayerRows();
    /// A player who entered a locked room without the proof of its password is sent away by the host.
    void CheckEntry(const platform::RoomPlayer& player);
    void ShowRoomTitle();
    void Fail(std::string_view messageKey);

    platform::RoomService* service = nullptr;
    Ref<engine::Label> connectionStatusText;
    std::vector<Ref<SceneObject>> panelObjects;
    Ref<engine::InputField> playerNameInput, roomNameInput, roomPasswordInput;
    Ref<MaxPlayer> maxPlayer;
    Ref<CustomMode> customMode;
    engine::Prefab playerListTemplate;
    Ref<SceneObject> playerListContentObject;
    Ref<engine::Button> startGameButton;
    engine::Prefab roomListEntryTemplate;
    Ref<SceneObject> roomListContentObject;
    Ref<SceneObject> lobbyUIObj;
    ByName<engine::Button> buttons;

    std::map<std::string, platform::RoomInfo> cachedRoomList;
    std::map<std::string, Ref<SceneObject>> roomListObject;
    /// By actor number, which is never reused within a room; present from the first joined room on.
    std::optional<std::map<int, Ref<SceneObject>>> playerListObject;
    std::optional<std::map<int, Ref<PlayerListing>>> playerListings;
    bool isListening = false;
    /// The player gave up a random search: a room that it still finds is left at once.
    bool searchCancelled = false;
};

}  // namespace game
