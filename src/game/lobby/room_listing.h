#pragma once

#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "game/prelude.h"
#include "platform/rooms/room_types.h"

namespace game {

/// One row of the lobby's room list: the room's name, mode, whether it is open or locked, how full it is,
/// and a join button that checks a locked room's password first.
///
/// Fields: `roomPasswordInput` (shown for a locked room), `roomNameText`, `roomModeText`, `roomStatusText`,
/// `roomPlayerText`, `joinRoomButton`; optionally `lockIcon`, shown for a locked room.
class RoomListing final : public Component {
public:
    void Initialize(const platform::RoomInfo& room);
    /// A wrong password is refused here and the player stays on the list; otherwise the room is joined.
    void OnJoinRoomButtonClicked();

    const std::string& RoomName() const { return roomName; }
    const std::string& RoomStatus() const { return roomStatus; }

private:
    void Load(SceneFields& fields) override;

    Ref<engine::InputField> roomPasswordInput;
    Ref<engine::Label> roomNameText, roomModeText, roomStatusText, roomPlayerText;
    Ref<engine::Button> joinRoomButton;
    Ref<SceneObject> lockIcon;
    std::string roomName;
    std::string roomMode;
    std::string roomCode;  ///< The room's password digest; empty for an open room.
    std::string roomStatus;
};

}  // namespace game
