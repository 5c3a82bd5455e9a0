/*
 * Shows one room of the lobby list and handles the press that joins it. `Initialize` copies what
 * the join needs, the name and the password digest, and derives the texts from the room's listed
 * properties. `OnJoinRoomButtonClicked` later works from those copies: it checks the typed
 * password against the digest, publishes a proof, leaves the lobby and asks to join by name.
 */
#include "game/lobby/room_listing.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/text/markup.h"
#include "engine/scene/loading/scene_fields.h"
#include "game/lobby/lobby_rules.h"
#include "game/shell/message_manager.h"
#include "game/shell/sound_manager.h"
#include "platform/rooms/room_password.h"
#include "platform/rooms/room_service.h"

namespace game {
namespace {

void PlaySound(SFXIndex sound) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySFXSound(sound);
}

}  // namespace

void RoomListing::Load(SceneFields& fields) {
    fields.RequireLink("roomPasswordInput", roomPasswordInput);
    fields.RequireLink("roomNameText", roomNameText);
    fields.RequireLink("roomModeText", roomModeText);
    fields.RequireLink("roomStatusText", roomStatusText);
    fields.RequireLink("roomPlayerText", roomPlayerText);
    fields.RequireLink("joinRoomButton", joinRoomButton);
    // Optional, unlike the links above, hence the null check in `Initialize`.
    fields.Link("lockIcon", lockIcon);
}

void RoomListing::Initialize(const platform::RoomInfo& room) {
    roomName = room.name;
    // A room without the property is taken as open: there is nothing to check a password against.
    roomCode = platform::Property<std::string>(room.listedProperties, RoomProtocol::kPassword).value_or("");
    roomStatus = roomCode.empty() ? "Open" : "Locked";
    const auto mode = platform::Property<int>(room.listedProperties, RoomProtocol::kGameMode);
    const auto value = platform::Property<int>(room.listedProperties, RoomProtocol::kGameInfo);
    // The mode's name needs both properties; if either is missing the label is left blank.
    roomMode = mode && value ? ModeValueName(*mode, *value) : "";

    roomNameText->text = engine::EscapeMarkup(roomName);
    roomModeText->text = roomMode;
    roomStatusText->text = roomStatus;
    roomPlayerText->text = fmt::format("{} / {}", room.playerCount, room.maxPlayers);
    // Set both ways, so a row reused for another room shows or hides the input correctly.
    roomPasswordInput->Object().SetActive(!roomCode.empty());
    if (lockIcon) lockIcon->SetActive(!roomCode.empty());
    // The row may be initialized again; dropping the earlier handler keeps one press from joining
    // twice.
    joinRoomButton->onClick.Disconnect(this);
    joinRoomButton->onClick.Connect(*this, [this] { OnJoinRoomButtonClicked(); });
}

void RoomListing::OnJoinRoomButtonClicked() {
    auto& service = Service<platform::RoomService>();
    std::string proof;  // An open room asks for none, and an earlier room's must not linger.
    if (!roomCode.empty()) {
        const std::string typed = roomPasswordInput->Text();
        if (!platform::PasswordOpens(typed, roomCode)) {
            engine::LogInfo("Wrong Password");
            Toast("message_lobby_wrong_password");
            PlaySound(SFXIndex::Failure);
            return;
        }
        engine::LogInfo("Password Correct");
        // What gets published is derived from the typed password and the digest, not the typed
        // text itself.
        proof = platform::PasswordProof(typed, roomCode);
    }
    // Done before `JoinRoom`, so the proof is already set when the join is requested. For an open
    // room the empty string overwrites an earlier proof.
    service.SetLocalPlayerProperties({{std::string(RoomProtocol::kJoinPassword), proof}});
    PlaySound(SFXIndex::Click);
    if (service.InLobby()) service.LeaveLobby();
    service.JoinRoom(roomName);
}

}  // namespace game
