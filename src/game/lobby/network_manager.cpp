/*
 * Runs the lobby outside a room: connecting, creating or searching for a room, and listing the
 * joinable ones. Button handlers send requests to the room service, and its listener callbacks
 * then switch panels, fill rows or report a failure. OnCreate must come before OnFirstFrame,
 * because it sets the service and collects the buttons that are wired there. Room reports go into
 * cachedRoomList, from which the visible rows are rebuilt.
 */
#include "game/lobby/network_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/text/markup.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"
#include "game/data/data_manager.h"
#include "game/lobby/custom_mode.h"
#include "game/lobby/lobby_rules.h"
#include "game/lobby/max_player.h"
#include "game/lobby/player_listing.h"
#include "game/lobby/room_listing.h"
#include "game/shell/message_manager.h"
#include "game/shell/scene_names.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/text_manager.h"
#include "platform/rooms/room_password.h"

namespace game {
namespace {

using platform::Property;
using platform::RoomPlayer;
using platform::RoomProperties;
namespace P = RoomProtocol;

// A label whose object name starts with this uses the whole name as its text key.
constexpr std::string_view kTextKeyPrefix = "lobby_";

void PlaySound(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

}  // namespace

NetworkManager::~NetworkManager() {
    // The flag is false if OnCreate never ran, when service is still null, and after
    // OnBackToMenuButtonClick, which has already removed the listener.
    if (isListening) service->RemoveListener(*this);
}

void NetworkManager::Load(SceneFields& fields) {
    fields.Read("IsForTesting", IsForTesting);
    fields.RequireLink("connectionStatusText", connectionStatusText);
    fields.RequireLink("panelObjects", panelObjects);
    fields.RequireLink("playerNameInput", playerNameInput);
    fields.RequireLink("roomNameInput", roomNameInput);
    fields.RequireLink("roomPasswordInput", roomPasswordInput);
    fields.RequireLink("maxPlayer", maxPlayer);
    fields.RequireLink("customMode", customMode);
    fields.RequireLink("playerListTemplate", playerListTemplate);
    fields.RequireLink("playerListContentObject", playerListContentObject);
    fields.RequireLink("startGameButton", startGameButton);
    fields.RequireLink("roomListEntryTemplate", roomListEntryTemplate);
    fields.RequireLink("roomListContentObject", roomListContentObject);
    fields.RequireLink("lobbyUIObj", lobbyUIObj);
}

void NetworkManager::OnCreate() {
    service = &Service<platform::RoomService>();
    service->AddListener(*this);
    isListening = true;
    buttons = Helper::FindTComponentsInChildren<engine::Button>(*lobbyUIObj);
}

void NetworkManager::OnFirstFrame() {
    cachedRoomList.clear();
    roomListObject.clear();
    Rooms().SetAutomaticallySyncScene(true);
    Rooms().HoldMessages(false);  // Whatever was held for a race that never opened.
    WireButtons();
    Relabel(*lobbyUIObj);
    if (auto* data = DataManager::Instance()) {
        data->SetGameMode(GameMode::MULTIPLAYER);
        data->SetGameState(GameState::LOBBY);
        // A name already in the field is kept; the stored one fills only an empty field, and only
        // for a logged-in user.
        if (playerNameInput->Text().empty() && data->IsUserLogin())
            playerNameInput->SetText(data->GetPlayerName());
    }
    startGameButton->Object().SetActive(false);
    // Back from a race the client may still be connected: it is then where a leaver of a room would be.
    if (Rooms().InRoom()) Rooms().LeaveRoom(false);
    // Read after LeaveRoom, so that the panel is chosen from the state the client is in now.
    // Offline mode counts as not connected and leads to the login panel, whatever the state says.
    const platform::ClientState state = Rooms().State();
    const bool isConnected = !Rooms().IsOfflineMode() && state != platform::ClientState::Disconnected &&
                             state != platform::ClientState::Connecting;
    ActivatePanel(isConnected ? kGameOptionPanel : kLoginPanel);
}

void NetworkManager::OnFrame() {
    connectionStatusText->text = fmt::format("Connection Status : {}", platform::StateName(Rooms().State()));
}

void NetworkManager::WireButtons() {
    const auto wire = [this](std::string_view name, void (NetworkManager::*action)()) {
        // A button missing from the scene is skipped without an error, so a misspelt name here
        // shows up only as a button that does nothing.
        if (const auto found = buttons.find(name); found != buttons.end())
            found->second->onClick.Connect(*this, [this, action] { (this->*action)(); });
    };
    wire("lobby_login_button", &NetworkManager::OnLoginButtonClick);
    wire("lobby_create_room_button", &NetworkManager::OnCreateRoomButtonClick);
    wire("lobby_join_random_button", &NetworkManager::OnJoinRandomRoomButtonClick);
    wire("lobby_room_list_button", &NetworkManager::OnShowRoomListButtonClick);
    wire("lobby_room_list_back_button", &NetworkManager::OnShowRoomBackButtonClick);
    wire("lobby_search_cancel_button", &NetworkManager::OnShowRoomBackButtonClick);
    wire("lobby_leave_room_button", &NetworkManager::OnLeaveGameButtonClick);
    wire("back_lobby_button", &NetworkManager::OnBackToMenuButtonClick);
    startGameButton->onClick.Connect(*this, [this] { OnStartGameButtonClick(); });
}

// Works on any subtree, so OnFirstFrame uses it for the whole lobby and the row builders use it
// for each new row.
void NetworkManager::Relabel(SceneObject& root) const {
    for (engine::Label* label : Helper::FindComponentsInChildren<engine::Label>(root)) {
        const std::string& name = label->Object().Name();
        if (name.starts_with(kTextKeyPrefix)) label->text = Text(name);
    }
}

// A name that matches no panel hides all of them, so the constants must equal the object names in
// the scene.
void NetworkManager::ActivatePanel(std::string_view panelName) {
    for (const Ref<SceneObject>& panel : panelObjects) {
        if (panel) panel->SetActive(panel->Name() == panelName);
    }
}

std::string NetworkManager::ActivePanel() const {
    for (const Ref<SceneObject>& panel : panelObjects) {
        if (panel && panel->IsActiveSelf()) return panel->Name();
    }
    return {};
}

// The lobby.

void NetworkManager::OnLoginButtonClick() {
    const std::string nickname = NameOrDefault(playerNameInput->Text(), "Player ", GetWorld().random);
    // Written back so that the player sees the cleaned name or the generated one, for example
    // "Player 42".
    playerNameInput->SetText(nickname);
    Rooms().SetNickname(nickname);
    // Offline mode is ended before the state is read below, because that state decides whether
    // Connect is called.
    if (Rooms().IsOfflineMode()) Rooms().SetOfflineMode(false);
    PlaySound(SFXIndex::Click);
    if (Rooms().State() != platform::ClientState::Disconnected) return;  // Already on its way.
    if (!Rooms().Connect()) engine::LogWarning("The room service refused to connect");
}

void NetworkManager::OnConnectedToMaster() {
    engine::LogInfo("Connected to Internet");
    engine::LogInfo("{} is connected to the room service", Rooms().Nickname());
    // Each time the client leaves a room it is brought back here.
    ClearPlayerRows();
    ActivatePanel(kGameOptionPanel);
}

void NetworkManager::OnDisconnected(const std::string& reason) {
    engine::LogWarning("Disconnected from the room service: {}", reason);
    // Both the rows and the cache go, since neither is kept up to date without a connection.
    ClearRoomListView();
    cachedRoomList.clear();
    ClearPlayerRows();
    searchCancelled = false;
    ActivatePanel(kLoginPanel);
    Fail("message_connection_failed");
}

void NetworkManager::OnCreateRoomButtonClick() {
    PlaySound(SFXIndex::Click);
    // Kept apart from the click sound, because OnJoinRandomFailed also creates a room without any
    // click.
    CreateRoom();
}

// Builds the room from the form as it stands, also when a random search found nothing. A size
// offset of 1 gives 1 + 2 = 3 players. A refusal by CreateRoom is reported here, while a later
// failure arrives in OnCreateRoomFailed.
void NetworkManager::CreateRoom() {
    const std::string name = NameOrDefault(roomNameInput->Text(), "Room ", GetWorld().random);
    platform::RoomOptions options{
        .maxPlayers = maxPlayer->indexMode + kMinPlayers,
        .isVisible = true,
        .isOpen = true,
        .customProperties = {{Key(P::kGameMode), customMode->IndexGameMode()},
                             {Key(P::kGameInfo), customMode->GetCustomProperties()},
                             {Key(P::kPassword), platform::PasswordDigest(roomPasswordInput->Text())}},
        .listedProperties = {Key(P::kGameMode), Key(P::kGameInfo), Key(P::kPassword)},
    };
    if (!Rooms().CreateRoom(name, options)) Fail("message_lobby_create_failed");
}

// Only logs; the panel for the inside of a room is shown by OnJoinedRoom.
void NetworkManager::OnCreatedRoom() { engine::LogInfo("{} is Created", Rooms().CurrentRoom().name); }

void NetworkManager::OnCreateRoomFailed(const std::string& message) {
    engine::LogWarning("The room was not created: {}", message);
    ActivatePanel(kGameOptionPanel);
    Fail("message_lobby_create_failed");
}

void NetworkManager::OnJoinRandomRoomButtonClick() {
    PlaySound(SFXIndex::Click);
    searchCancelled = false;
    // Shown before the request, because the check below takes a changed panel as a sign that the
    // search has already moved on.
    ActivatePanel(kJoinRandomRoomPanel);
    // A false result counts as a failure only if the client is in no room, the search panel still
    // shows and no join is under way. A callback that ran during the call, such as
    // OnJoinRandomFailed going on to CreateRoom, could have changed these, and the error message
    // would then be wrong.
    if (!Rooms().JoinRandomRoom({{Key(P::kPassword), std::string()}}, 0) && !Rooms().InRoom() &&
        ActivePanel() == kJoinRandomRoomPanel && Rooms().State() != platform::ClientState::Joining) {
        ActivatePanel(kGameOptionPanel);
        Fail("message_lobby_join_failed");
    }
}

void NetworkManager::OnJoinRandomFailed(const std::string& message) {
    engine::LogInfo("{}", message);
    // A player who gave up the search must not end up in a room of their own.
    if (searchCancelled) return;
    CreateRoom();
}

void NetworkManager::OnShowRoomListButtonClick() {
    PlaySound(SFXIndex::Click);
    // The rows are not built here but in OnRoomListUpdate, when the service reports rooms.
    if (!Rooms().InLobby()) Rooms().JoinLobby();
    ActivatePanel(kRoomListPanel);
}

// Serves both the list's back button and the search's cancel button; the panel that shows tells
// them apart, so it has to be read before ActivatePanel changes it.
void NetworkManager::OnShowRoomBackButtonClick() {
    PlaySound(SFXIndex::Click);
    if (ActivePanel() == kJoinRandomRoomPanel) {
        // The request already sent is not withdrawn; a room that it still brings is left in
        // OnJoinedRoom.
        searchCancelled = true;
        if (Rooms().InRoom()) Rooms().LeaveRoom(false);
    }
    if (Rooms().InLobby()) Rooms().LeaveLobby();
    ActivatePanel(kGameOptionPanel);
}

void NetworkManager::OnBackToMenuButtonClick() {
    PlaySound(SFXIndex::Click);
    // Leaving on purpose is no lost connection to tell the player of.
    if (isListening) service->RemoveListener(*this);
    // Keeps the destructor from removing the listener a second time.
    isListening = false;
    if (Rooms().InRoom()) Rooms().LeaveRoom(false);
    if (Rooms().State() != platform::ClientState::Disconnected) Rooms().Disconnect();
    if (auto* data = DataManager::Instance()) data->SetGameMode(GameMode::SINGLEPLAYER);
    if (auto* scenes = ScenesManager::Instance()) scenes->FadeToLevel(kMainMenuScene);
}

// A report holds only the changed rooms, so the rows are rebuilt from the merged cache. With A and
// B cached, a report that B is full and C is new leaves rows for A and C. The map keeps them
// sorted by name.
void NetworkManager::OnRoomListUpdate(const std::vector<platform::RoomInfo>& changed) {
    ClearRoomListView();
    for (const platform::RoomInfo& room : changed) engine::LogInfo("{}", room.name);
    UpdateRoomCache(cachedRoomList, changed);
    for (const auto& [name, room] : cachedRoomList) {
        SceneObject& row = GetWorld().loader.Instantiate(roomListEntryTemplate, roomListContentObject.Get());
        // Done before Initialize, so that it cannot overwrite a text that Initialize puts into a
        // label.
        Relabel(row);
        if (auto* listing = row.Get<RoomListing>()) listing->Initialize(room);
        roomListObject.insert_or_assign(name, Ref<SceneObject>(&row));
    }
    if (SceneObject* empty = Helper::FindChildByName(*lobbyUIObj, "lobby_room_list_empty"))
        empty->SetActive(cachedRoomList.empty());
}

void NetworkManager::ClearRoomListView() {
    for (auto& [name, row] : roomListObject) {
        // The reference is tested because a row's object may already be gone. Rows are destroyed
        // before the map is cleared, as the map holds the references used to find them.
        if (row) row->Destroy();
    }
    roomListObject.clear();
}

void NetworkManager::OnLeftLobby() {
    ClearRoomListView();
    // Kept entries would otherwise mix with the reports of the next lobby visit and could list
    // rooms that have closed since.
    cachedRoomList.clear();
}

// Follows the map, so the rows come sorted by room name.
std::vector<RoomListing*> NetworkManager::RoomRows() const {
    std::vector<RoomListing*> rows;
    for (const auto& [name, row] : roomListObject) {
        if (row) rows.push_back(row->Get<RoomListing>());
    }
    return rows;
}

// Takes a message key, not the text itself, and pairs the message with the failure sound.
void NetworkManager::Fail(std::string_view messageKey) {
    Toast(messageKey);
    PlaySound(SFXIndex::Failure);
}

}  // namespace game
