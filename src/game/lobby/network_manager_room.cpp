// Inside a room: the player rows, the ready flags, the chase teams, the host's entry check and start.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/text/markup.h"
#include "engine/scene/world.h"
#include "game/data/data_manager.h"
#include "game/lobby/lobby_rules.h"
#include "game/lobby/network_manager.h"
#include "game/lobby/player_listing.h"
#include "game/shell/scenes_manager.h"
#include "platform/rooms/room_password.h"

namespace game {
namespace {

using platform::Property;
using platform::RoomPlayer;
using platform::RoomProperties;
namespace P = RoomProtocol;

/// The one scene that a host may send the room to.
constexpr std::string_view kOnlineRaceScene = "Track01";

// A missing mode becomes -1, which equals no RoomMode: the room is then not a chase and its title
// shows no mode.
int GameModeOf(const RoomProperties& room) { return Property<int>(room, P::kGameMode).value_or(-1); }

bool IsChase(const RoomProperties& room) { return GameModeOf(room) == static_cast<int>(RoomMode::CHASE); }

}  // namespace

void NetworkManager::OnJoinedRoom() {
    const platform::RoomInfo room = Rooms().CurrentRoom();
    engine::LogInfo("{} Joined to {}", Rooms().Nickname(), room.name);
    // The player cancelled while the search was still running. Leaving before any row is made
    // means that OnLeftRoom finds no list and keeps the panel the player has gone back to.
    if (searchCancelled) {
        searchCancelled = false;
        Rooms().LeaveRoom(false);
        return;
    }
    // Both maps are created and reset together. Their presence tells the other callbacks that the
    // room is set up, so those test one and use either.
    if (!playerListObject) {
        playerListObject.emplace();
        playerListings.emplace();
    }
    // Adds everyone present, including the local player; later arrivals come through
    // OnPlayerEnteredRoom.
    for (const RoomPlayer& player : Rooms().Players()) AddPlayerRow(player);
    ShowRoomTitle();
    UpdateRoomInfo();
    ActivatePanel(kInsideRoomPanel);
}

void NetworkManager::OnJoinRoomFailed(const std::string& message) {
    engine::LogWarning("The room was not joined: {}", message);
    ActivatePanel(kGameOptionPanel);
    Fail("message_lobby_join_failed");
}

void NetworkManager::OnPlayerEnteredRoom(const RoomPlayer& player) {
    // Before OnJoinedRoom has run there are no maps to fill, and it will add the players present
    // by itself.
    if (!playerListObject) return;
    AddPlayerRow(player);
    // The row is made even for a player who is about to be sent away; OnPlayerLeftRoom removes it
    // again.
    CheckEntry(player);
    UpdateRoomInfo();
}

void NetworkManager::CheckEntry(const RoomPlayer& player) {
    // Only the host judges, so that one client alone closes the connection.
    if (!Rooms().IsMasterClient()) return;
    const std::string digest =
        Property<std::string>(Rooms().RoomCustomProperties(), P::kPassword).value_or("");
    // An empty or missing digest means that the room has no lock, and nobody needs a proof.
    if (digest.empty()) return;
    // A player without the property is checked with an empty proof instead of being let through.
    const std::string proof = Property<std::string>(player.properties, P::kJoinPassword).value_or("");
    if (platform::ProofOpens(proof, digest)) return;
    engine::LogWarning("{} entered without the room's password and is sent away", player.nickname);
    Rooms().CloseConnection(player.actorNumber);
}

void NetworkManager::OnPlayerLeftRoom(const RoomPlayer& player) {
    if (!playerListObject) return;
    if (const auto found = playerListObject->find(player.actorNumber); found != playerListObject->end()) {
        // The object is destroyed before its entry is erased, because the entry holds the
        // reference to it.
        if (found->second) found->second->Destroy();
        playerListObject->erase(found);
    }
    playerListings->erase(player.actorNumber);
    // The player who left may have been the host or the last of a team, so the host mark, the
    // counts and the start button are worked out again.
    UpdateRoomInfo();
}

void NetworkManager::OnPlayerPropertiesUpdate(const RoomPlayer& player, const RoomProperties& changed) {
    if (!playerListings) return;
    const auto found = playerListings->find(player.actorNumber);
    if (found != playerListings->end() && found->second) {
        // The report holds only what changed: a missing key leaves that part of the row as it is,
        // so switching teams does not reset the ready mark.
        if (const auto ready = Property<bool>(changed, P::kIsPlayerReady))
            found->second->UpdatePlayer(*ready);
        if (const auto team = Property<int>(changed, P::kPlayerTeam)) found->second->UpdatePlayerTeam(*team);
    }
    // Runs even when no row was found, since the start button depends on the room's players and
    // not on the rows.
    UpdateRoomInfo();
}

void NetworkManager::OnMasterClientSwitched(const RoomPlayer& host) {
    // The new host answers for the lock from now on, also for whoever came in while the old one was silent.
    if (host.actorNumber == Rooms().LocalActorNumber()) {
        for (const RoomPlayer& player : Rooms().Players()) {
            // The host leaves itself out, because failing the check would make it close its own
            // connection.
            if (player.actorNumber != host.actorNumber) CheckEntry(player);
        }
    }
    UpdateRoomInfo();
}

void NetworkManager::OnLeftRoom() {
    // A proof opens one room only, and readiness is for the room it was said in.
    Rooms().SetLocalPlayerProperties(
        {{std::string(P::kJoinPassword), std::string()}, {std::string(P::kIsPlayerReady), false}});
    // The properties above are reset first because this return is taken after a cancelled search,
    // which made no rows, and also when OnConnectedToMaster came earlier and has already cleared
    // them and switched the panel.
    if (!playerListObject) return;
    ClearPlayerRows();
    ActivatePanel(kGameOptionPanel);
}

void NetworkManager::OnLeaveGameButtonClick() {
    // Only asks to leave; the rows and the panel change when the service answers through
    // OnLeftRoom.
    if (Rooms().InRoom()) Rooms().LeaveRoom(false);
}

void NetworkManager::OnStartGameButtonClick() {
    // Needed although the button is normally the host's, because IsForTesting shows it to every
    // client.
    if (!Rooms().IsMasterClient()) return;
    // Hidden at once so that a second click cannot ask for the level again.
    startGameButton->Object().SetActive(false);
    Rooms().LoadLevel(std::string(kOnlineRaceScene));
}

void NetworkManager::OnLoadLevel(const std::string& scene) {
    // The name comes from the host: only the online race may be loaded by it.
    if (scene != kOnlineRaceScene) {
        engine::LogWarning("The host asked for the scene '{}', which is not an online race", scene);
        return;
    }
    if (auto* data = DataManager::Instance()) {
        data->SetGameMode(GameMode::MULTIPLAYER);
        data->SetGameState(GameState::PRE_START);
    }
    // Until the race is there to hear it: the cars that the others make while this client still loads.
    Rooms().HoldMessages(true);
    if (auto* scenes = ScenesManager::Instance()) scenes->FadeToLevel(scene);
}

// Brings everything that depends on the set of players up to date, so each callback that changes
// players, properties or the host ends here. Calling it without a change gives the same result.
void NetworkManager::UpdateRoomInfo() {
    if (!playerListObject) return;
    OrderPlayerRows();
    const bool isHost = Rooms().IsMasterClient();
    const int host = Rooms().MasterClientActor();
    // The host is compared by actor number, so a change of host clears the old mark and sets the
    // new one in the same pass.
    for (const auto& [actor, row] : *playerListings) {
        if (!row) continue;
        // Sending oneself away would only strand the host.
        row->UpdateKick(isHost && !row->IsOwnRow());
        row->UpdateHost(actor == host);
    }
    if (IsChase(Rooms().RoomCustomProperties())) {
        // Players without a team count for neither side: teams 0, 1 and none give one dog and one
        // cat.
        const TeamCounts counts = CountTeams(Rooms().Players());
        Rooms().SetRoomProperties({{Key(P::kTeamDog), counts.dogs}, {Key(P::kTeamCat), counts.cats}});
    }
    CheckIfPlayerReady();
}

void NetworkManager::CheckIfPlayerReady() {
    // Starts hidden and is shown only if a check below passes, so a client that has lost the host
    // role loses the button too.
    startGameButton->Object().SetActive(false);
    if (Rooms().IsMasterClient() && Rooms().InRoom()) {
        const std::vector<RoomPlayer> players = Rooms().Players();
        // Counted afresh: the room's own counts may not have come back from the service yet.
        const bool canStart = CanStart(players, Rooms().CurrentRoom().maxPlayers,
                                       GameModeOf(Rooms().RoomCustomProperties()), CountTeams(players));
        startGameButton->Object().SetActive(canStart);
    }
    if (IsForTesting) startGameButton->Object().SetActive(true);
}

// The maps must exist, which both callers make sure of. A second call for the same actor number
// does nothing, so a player announced twice still gets one row.
void NetworkManager::AddPlayerRow(const RoomPlayer& player) {
    if (playerListObject->contains(player.actorNumber)) return;
    SceneObject& row = GetWorld().loader.Instantiate(playerListTemplate, playerListContentObject.Get());
    Relabel(row);
    auto* listing = row.Get<PlayerListing>();
    // A template without the component is a mistake in the scene, and it stops here before either
    // map is touched, so the two keep the same keys.
    if (!listing) throw std::logic_error("the player row has no PlayerListing");
    listing->Initialize(player);
    playerListObject->emplace(player.actorNumber, Ref<SceneObject>(&row));
    playerListings->emplace(player.actorNumber, Ref<PlayerListing>(listing));
}

void NetworkManager::OrderPlayerRows() {
    // Attaches the rows again one by one in the room's order, relying on SetParent to place each
    // behind those before it. The map cannot give this order, as it is sorted by actor number.
    for (const RoomPlayer& player : Rooms().Players()) {
        const auto found = playerListObject->find(player.actorNumber);
        if (found != playerListObject->end() && found->second)
            found->second->SetParent(*playerListContentObject);
    }
}

void NetworkManager::ClearPlayerRows() {
    if (!playerListObject) return;
    for (auto& [actor, row] : *playerListObject) {
        if (row) row->Destroy();
    }
    // Resetting instead of clearing marks the client as outside a room, which makes the callbacks
    // above return early until the next OnJoinedRoom.
    playerListObject.reset();
    playerListings.reset();
}

std::vector<PlayerListing*> NetworkManager::PlayerRows() const {
    std::vector<PlayerListing*> rows;
    if (!playerListObject) return rows;
    // Walks the room's list for its order; a player who has no row yet is left out.
    for (const RoomPlayer& player : Rooms().Players()) {
        const auto found = playerListings->find(player.actorNumber);
        if (found != playerListings->end() && found->second) rows.push_back(found->second.Get());
    }
    return rows;
}

void NetworkManager::ShowRoomTitle() {
    const platform::RoomInfo room = Rooms().CurrentRoom();
    const RoomProperties properties = Rooms().RoomCustomProperties();
    if (SceneObject* title = Helper::FindChildByName(*lobbyUIObj, "InsideRoomName")) {
        // The name was typed by a player, so markup in it is escaped and shows as plain
        // characters.
        if (auto* label = title->Get<engine::Label>()) label->text = engine::EscapeMarkup(room.name);
    }
    if (SceneObject* mode = Helper::FindChildByName(*lobbyUIObj, "InsideRoomMode")) {
        if (auto* label = mode->Get<engine::Label>()) {
            const int gameMode = GameModeOf(properties);
            // Mode 0 with value 3 gives "3 LAP", and mode 2 with value 5 gives "TIME 05:00";
            // without a known mode the label is emptied.
            label->text = ModeValueName(gameMode, Property<int>(properties, P::kGameInfo).value_or(0));
        }
    }
}

}  // namespace game
