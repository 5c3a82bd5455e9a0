/*
 * Fills one row of a room's player list and turns presses on its buttons into calls to the room
 * service. `Initialize` stores a copy of the player, decides whether the row is the local player's
 * own and wires the buttons to match. The `Update` methods change only what is displayed, while
 * `SetPlayerReady` and `SetTeamInChaseMode` change the row's own state, publish it and redraw. The
 * row listens for no room events itself, so later changes to another player show only when an
 * `Update` method is called. `Load` must have linked the widgets first, because they are used
 * without null checks.
 */
#include "game/lobby/player_listing.h"

#include "engine/render/text/markup.h"
#include "engine/scene/loading/scene_fields.h"
#include "game/lobby/lobby_rules.h"
#include "game/shell/sound_manager.h"
#include "platform/rooms/room_service.h"

namespace game {
namespace {

using platform::Property;
using platform::RoomProperties;
namespace P = RoomProtocol;

void Click() {
    // Without a sound manager the press stays silent but still takes effect.
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(SFXIndex::Click);
}

std::string Key(std::string_view key) { return std::string(key); }

}  // namespace

void PlayerListing::Load(SceneFields& fields) {
    fields.RequireLink("playerNameText", playerNameText);
    fields.RequireLink("playerReadyText", playerReadyText);
    fields.RequireLink("playerTeamText", playerTeamText);
    fields.RequireLink("playerReadyImage", playerReadyImage);
    fields.RequireLink("prevTeamButton", prevTeamButton);
    fields.RequireLink("nextTeamButton", nextTeamButton);
    fields.RequireLink("playerReadyButton", playerReadyButton);
    fields.RequireLink("kickPlayerButton", kickPlayerButton);
    fields.RequireLink("hostIndicatorObject", hostIndicatorObject);
    fields.RequireLink("playerTeamObject", playerTeamObject);
    fields.Read("colors", colors);
}

void PlayerListing::Initialize(const platform::RoomPlayer& roomPlayer) {
    auto& service = Service<platform::RoomService>();
    player = roomPlayer;
    isOwnRow = player.actorNumber == service.LocalActorNumber();
    // A nickname may contain markup characters; escaped, they are shown as text and do not format
    // the label.
    playerNameText->text = engine::EscapeMarkup(player.nickname);
    playerTeamObject->SetActive(false);
    UpdatePlayer(false);

    const RoomProperties room = service.RoomCustomProperties();
    // A missing game mode compares unequal to the number, so such a room is not treated as a
    // chase.
    const bool isChase = Property<int>(room, P::kGameMode) == static_cast<int>(RoomMode::CHASE);
    if (isOwnRow) {
        if (isChase) {
            playerTeamObject->SetActive(true);
            std::vector<platform::RoomPlayer> others = service.Players();
            // The player is left out of the count, so its own entry cannot sway the team chosen
            // for it.
            std::erase_if(others, [&](const auto& other) { return other.actorNumber == player.actorNumber; });
            playerTeam = NewcomerTeam(CountTeams(others));
            // Until the first count, so that a second newcomer sees this one.
            if (!Property<int>(room, P::kTeamDog))
                service.SetRoomProperties({{Key(P::kTeamDog), 1}, {Key(P::kTeamCat), 0}});
            prevTeamButton->onClick.Connect(*this, [this] { SetTeamInChaseMode(-1); });
            nextTeamButton->onClick.Connect(*this, [this] { SetTeamInChaseMode(+1); });
            UpdatePlayerTeam(playerTeam);
        }
        // Sent in every mode; outside a chase the team is simply the field's current value, which
        // starts at 0.
        service.SetLocalPlayerProperties(
            {{Key(P::kIsPlayerReady), isPlayerReady}, {Key(P::kPlayerTeam), playerTeam}});
        playerReadyButton->onClick.Connect(*this, [this] { SetPlayerReady(); });
    } else {
        // Only a player may say that it is ready.
        playerReadyButton->interactable = false;
        playerReadyButton->Object().SetActive(false);
        // The test is for the property's presence, not its value. A player who has published
        // nothing yet keeps the "Not Ready" set above.
        if (const auto ready = Property<bool>(player.properties, P::kIsPlayerReady)) UpdatePlayer(*ready);
        if (isChase) {
            playerTeamObject->SetActive(true);
            prevTeamButton->Object().SetActive(false);
            nextTeamButton->Object().SetActive(false);
            if (const auto team = Property<int>(player.properties, P::kPlayerTeam)) UpdatePlayerTeam(*team);
        }
    }
    // Connected on every row; whether the button can be seen is left to `UpdateKick`.
    kickPlayerButton->onClick.Connect(*this, [this] { KickPlayer(); });
}

void PlayerListing::UpdatePlayer(bool isReady) {
    playerReadyImage->color = colors[isReady ? 1 : 0];
    playerReadyText->text = isReady ? "Ready" : "Not Ready";
}

// Changes the label only: `playerTeam` stays as it was, so `PlayerTeam()` does not follow another
// player's published team. 0 and below read "CATCH", 1 and above "RUN".
void PlayerListing::UpdatePlayerTeam(int team) { playerTeamText->text = team <= 0 ? "CATCH" : "RUN"; }

void PlayerListing::UpdateHost(bool isHost) { hostIndicatorObject->SetActive(isHost); }

void PlayerListing::UpdateKick(bool isKicked) { kickPlayerButton->Object().SetActive(isKicked); }

void PlayerListing::SetPlayerReady() {
    // Flipped before it is sent, so the published flag and the drawn one agree: the first press
    // turns false into true and shows "Ready".
    isPlayerReady = !isPlayerReady;
    Service<platform::RoomService>().SetLocalPlayerProperties({{Key(P::kIsPlayerReady), isPlayerReady}});
    UpdatePlayer(isPlayerReady);
    Click();
}

void PlayerListing::KickPlayer() {
    Service<platform::RoomService>().CloseConnection(player.actorNumber);
    Click();
}

// `index` is a step, not a team number: the buttons pass -1 or +1, and `SteppedTeam` turns it into
// the new team.
void PlayerListing::SetTeamInChaseMode(int index) {
    playerTeam = SteppedTeam(playerTeam, index);
    Service<platform::RoomService>().SetLocalPlayerProperties({{Key(P::kPlayerTeam), playerTeam}});
    UpdatePlayerTeam(playerTeam);
    Click();
}

}  // namespace game
