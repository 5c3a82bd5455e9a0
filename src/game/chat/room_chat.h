#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/widget.h"
#include "game/prelude.h"
#include "platform/rooms/room_service.h"

namespace game {

/// The lines of a room's chat, newest first. It holds at most `kMostLines`, each of at most `kLongestLine`
/// bytes, so that no player can fill another's memory or screen.
class ChatLog {
public:
    static constexpr std::size_t kMostLines = 100;
    static constexpr std::size_t kLongestLine = 160;

    /// "name: line". The line is cut to its bound at a character's edge, and its control characters become
    /// spaces, so that one message is one line.
    void Add(std::string_view sender, std::string_view line);
    /// Newest first.
    const std::deque<std::string>& Lines() const { return lines; }

    /// What a player is called in the chat: the nickname, or "player " and the user id without one, or
    /// "anonymous" for a sender the room does not know.
    static std::string SenderName(const platform::RoomPlayer* sender);
    /// Cut to `kLongestLine` bytes at a character's edge.
    static std::string Bounded(std::string_view line);

private:
    std::deque<std::string> lines;
};

/// A text chat among the players of a room. Each line goes as the call "Chat" to every client of the room,
/// the sender's included, and each adds it under the sender's name. The lines show in a small window of the
/// room, with its own input line and "Send" button; a field and a button of the regular interface can send
/// lines too.
///
/// Fields: `view`, the id of the chat's view, the same on every client; `GuiRect` (x, y, width, height in
/// canvas units from the top left), or `area`, a widget whose rectangle the window takes; `IsVisible`;
/// `chatInputField` and `chatSendButton`, optional; `joinTestRoom`, which on every connection joins or makes
/// the room "tes" (for trying the chat alone; off in the game's scenes).
class RoomChat final : public Component, public platform::RoomListener {
public:
    static constexpr std::string_view ChatRPC = "Chat";

    ~RoomChat() override;

    /// Sends the regular interface's field, unless it is empty, and clears it.
    void SendChat();
    /// Sends one line to every client of the room; an empty line is sent too. False outside a room.
    bool Send(std::string_view line);
    /// Adds a line as it is, here alone.
    void AddLine(std::string_view newLine);

    const ChatLog& Log() const { return messages; }
    const std::string& InputLine() const { return inputLine; }

    engine::GuiRect GuiRect{0, 0, 250, 300};
    bool IsVisible = true;
    bool joinTestRoom = false;

    void OnConnectedToMaster() override;

private:
    void Load(SceneFields& fields) override;
    void OnCreate() override;

    void Chat(const platform::RoomArguments& arguments, const platform::CallInfo& info);
    void ShowWindow(engine::Gui& gui);

    platform::RoomService* service = nullptr;
    int view = 2;
    ChatLog messages;
    std::string inputLine;
    float scrollPos = 0;
    bool isAttached = false;
    bool focusInput = false;  ///< The input line takes the keys in the next frame.
    Ref<engine::Widget> area;
    /// Whether the area was shown at the last pass: a widget that has just appeared has not been laid out.
    bool wasAreaShown = false;
    Ref<engine::InputField> chatInputField;
    Ref<engine::Button> chatSendButton;
};

}  // namespace game
