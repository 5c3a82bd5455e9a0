#pragma once

#include <array>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"
#include "platform/rooms/room_types.h"

namespace game {

/// One row of the room's player list. The own row carries the ready button and, in a chase, the team
/// buttons; the host's rows offer to send a player away.
///
/// Fields: `playerNameText`, `playerReadyText`, `playerTeamText`, `playerReadyImage`, `prevTeamButton`,
/// `nextTeamButton`, `playerReadyButton`, `kickPlayerButton`, `hostIndicatorObject`, `playerTeamObject`,
/// `colors` (not ready, ready).
class PlayerListing final : public Component {
public:
    /// Sets the row up for a player of the current room; on the own row it also publishes the player's ready
    /// flag (false) and team.
    void Initialize(const platform::RoomPlayer& player);
    void UpdatePlayer(bool isReady);
    void UpdatePlayerTeam(int team);
    void UpdateHost(bool isHost);
    /// Whether the kick button is offered.
    void UpdateKick(bool isKicked);
    void SetPlayerReady();
    void KickPlayer();
    void SetTeamInChaseMode(int index);

    int ActorNumber() const { return player.actorNumber; }
    bool IsOwnRow() const { return isOwnRow; }
    int PlayerTeam() const { return playerTeam; }

private:
    void Load(SceneFields& fields) override;

    Ref<engine::Label> playerNameText, playerReadyText, playerTeamText;
    Ref<engine::Image> playerReadyImage;
    Ref<engine::Button> prevTeamButton, nextTeamButton, playerReadyButton, kickPlayerButton;
    Ref<SceneObject> hostIndicatorObject, playerTeamObject;
    std::array<Color, 2> colors{};
    platform::RoomPlayer player;
    bool isOwnRow = false;
    bool isPlayerReady = false;
    int playerTeam = 0;
};

}  // namespace game
