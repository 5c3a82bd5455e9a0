/*
 * Carries chat lines between the players of a room and draws them with an input line. A line from
 * either input goes through Send to the room service, comes back to each client as a call, and
 * reaches the log through Chat. OnCreate must run first, since it sets the service and connects
 * the view, the button and the window; the destructor undoes the view and the listener.
 */
#include "game/chat/room_chat.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/loading/scene_fields.h"
#include "engine/scene/world.h"
#include "engine/ui/immediate/immediate_layer.h"

namespace game {
namespace {

// Canvas units, on the interface's grid of 8.
constexpr float kGap = 8;
constexpr float kRowHeight = 48;  // A touch target.
constexpr float kSendWidth = 96;

/// The length of the UTF-8 character that starts with `lead`; 1 for a byte that starts none.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string ChatLog::Bounded(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size()) {
        const std::size_t next = end + CharacterLength(static_cast<unsigned char>(line[end]));
        // Stops before a character that would cross the limit or that the text itself cuts short:
        // after 159 bytes, a two-byte character is left out.
        if (next > kLongestLine || next > line.size()) break;
        end = next;
    }
    return std::string(line.substr(0, end));
}

void ChatLog::Add(std::string_view sender, std::string_view line) {
    // Name and line are cut separately, so a long name takes nothing from the line's own 160
    // bytes.
    std::string entry = fmt::format("{}: {}", Bounded(sender), Bounded(line));
    // Drawn as one literal line.
    for (char& c : entry) {
        // Without the cast, a signed char would make the bytes of non-ASCII characters negative,
        // and they would turn into spaces too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    lines.push_front(std::move(entry));
    if (lines.size() > kMostLines) lines.pop_back();
}

std::string ChatLog::SenderName(const platform::RoomPlayer* sender) {
    if (!sender) return "anonymous";
    if (!sender->nickname.empty()) return sender->nickname;
    return "player " + sender->userId;
}

RoomChat::~RoomChat() {
    // Null until OnCreate has run, so an object destroyed before that has nothing to undo.
    if (!service) return;
    if (isAttached) service->DetachView(view);
    service->RemoveListener(*this);
}

void RoomChat::Load(SceneFields& fields) {
    fields.Read("view", view);
    if (const engine::DataNode* rect = fields.Take("GuiRect")) {
        const auto items = rect->Items();
        if (items.size() != 4) rect->Fail("a chat's 'GuiRect' is x, y, width and height");
        GuiRect = {items[0].As<float>(), items[1].As<float>(), items[2].As<float>(), items[3].As<float>()};
    }
    fields.Link("area", area);
    fields.Read("IsVisible", IsVisible);
    fields.Read("joinTestRoom", joinTestRoom);
    fields.Link("chatInputField", chatInputField);
    fields.Link("chatSendButton", chatSendButton);
}

void RoomChat::OnCreate() {
    service = &Service<platform::RoomService>();
    service->AddListener(*this);
    service->AttachView(view,
                        {.onCall = [this](const std::string& method, const platform::RoomArguments& arguments,
                                          const platform::CallInfo& info) {
                            if (method == ChatRPC) Chat(arguments, info);
                        }});
    isAttached = true;
    if (chatSendButton) chatSendButton->onClick.Connect(*this, [this] { SendChat(); });
    Service<engine::ImmediateLayer>().Show(*this, [this](engine::Gui& gui) { ShowWindow(gui); });
}

void RoomChat::OnConnectedToMaster() {
    if (!joinTestRoom) return;
    service->JoinOrCreateRoom("tes", {.maxPlayers = 4});
}

void RoomChat::SendChat() {
    if (!chatInputField) return;
    const std::string text = chatInputField->Text();
    if (text.empty()) return;
    Send(text);
    chatInputField->SetText("");
}

bool RoomChat::Send(std::string_view line) {
    if (!service || !service->InRoom()) return false;
    // Nothing is added to the log here, because the call also returns to the sender. Add cuts the
    // line again on arrival, so the bound does not rest on what another client sent.
    return service->Call(view, std::string(ChatRPC), platform::CallTarget::All, {ChatLog::Bounded(line)});
}

void RoomChat::AddLine(std::string_view newLine) { messages.Add("", newLine); }

void RoomChat::Chat(const platform::RoomArguments& arguments, const platform::CallInfo& info) {
    const std::string* line = arguments.size() == 1 ? std::get_if<std::string>(&arguments[0]) : nullptr;
    if (!line) {
        engine::LogWarning("A chat line from player {} that is no text, dropped", info.senderActor);
        return;
    }
    // Kept in a local, because the iterator and the pointer handed to SenderName point into it.
    const std::vector<platform::RoomPlayer> players = service->Players();
    const auto sender = std::ranges::find(players, info.senderActor, &platform::RoomPlayer::actorNumber);
    messages.Add(ChatLog::SenderName(sender == players.end() ? nullptr : &*sender), *line);
}

void RoomChat::ShowWindow(engine::Gui& gui) {
    // Over its widget where it has one, so that it keeps its place in the room's layout on every screen.
    if (area) {
        const bool isShown = area->Object().IsActive();
        // The exchange has to stay on the left so that it records every pass. An area that appears
        // is skipped for one pass and drawn from the second on.
        if (!std::exchange(wasAreaShown, isShown) || !isShown) return;
    }
    if (!IsVisible || !service || !service->InRoom()) return;
    const engine::GuiRect where =
        area ? gui.FromPixels({area->ToScreen(area->LocalRect().min), area->ToScreen(area->LocalRect().max)})
             : GuiRect;
    const bool wasTyping = gui.IsTyping();
    // Return with nothing typed only asks for the input line.
    const bool takeKeys = std::exchange(focusInput, false) ||
                          (!wasTyping && Service<engine::Input>().WasPressed(engine::Key::Enter));

    gui.Box(where);
    const std::vector<std::string> lines(messages.Lines().begin(), messages.Lines().end());
    gui.Lines({where.x, where.y, where.width, where.height - kRowHeight - kGap}, lines, scrollPos);

    const float rowY = where.y + where.height - kRowHeight - kGap;
    // Three gaps: before the field, between field and button, and after the button. At a width of
    // 250 the field is 130 wide, from 8 to 138, and the button runs from 146 to 242.
    const float fieldWidth = where.width - kSendWidth - kGap * 3;
    if (gui.TextField({where.x + kGap, rowY, fieldWidth, kRowHeight}, inputLine, takeKeys)) {
        if (inputLine.empty()) {
            focusInput = true;
        } else {
            Send(inputLine);
            inputLine.clear();
            gui.ReleaseKeys();
        }
    }
    // Unlike Return, the button sends the input line even when it is empty.
    if (gui.Button({where.x + where.width - kSendWidth - kGap, rowY, kSendWidth, kRowHeight}, "Send")) {
        Send(inputLine);
        inputLine.clear();
        gui.ReleaseKeys();
    }
}

}  // namespace game
