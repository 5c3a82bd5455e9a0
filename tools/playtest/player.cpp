/*
 * Plays the game as a person would: it posts touches, keys and text to the input, and reads what
 * the screen shows. Time passes only in `Frame`, which simulates a sixtieth of a second and throws
 * if the game had a fault or quit. `Await` alternates a check with such frames until the check
 * returns an empty text, or throws the last problem when time runs out. Before a touch, `Reach`
 * uses it to wait for a widget to hold still and be usable. All of this works on the game last
 * given to `PlayOn`.
 */
#include "playtest/player.h"

#include <fmt/ranges.h>

#include <fstream>

#include "engine/core/image_file.h"
#include "engine/core/text.h"
#include "engine/render/text/markup.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "game/chat/room_chat.h"
#include "game/race/car_controller.h"
#include "game/race/game_manager.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/scenes_manager.h"
#include "game/shell/text_manager.h"
#include "playtest/car_reading.h"

namespace playtest {
namespace {

using engine::Vec2;
using engine::Widget;
using Phase = engine::PointerEvent::Phase;

constexpr int kFrameRate = 60;
// This and the next two are limits for `Await` in game time: 30 seconds are 1800 frames.
constexpr float kSceneSeconds = 30;
constexpr float kTextSeconds = 10;
constexpr float kAppearSeconds = 2;
constexpr int kMostSettlingFrames = kFrameRate;  ///< Some controls never stop moving.
constexpr float kStillPixels = 0.5f;             ///< A frame.
// A third of a second of game time.
constexpr int kSwipeFrames = 20;
constexpr engine::PointerId kFinger = 0;  ///< A mouse would leave its hover in every picture.
constexpr std::string_view kToastText = "Message/background/text";

// Rounds to the nearest frame: 0.01 seconds give one frame, 0.005 give none.
long FramesIn(float seconds) { return std::lround(seconds * kFrameRate); }

// The widget must have matched `kText`: without an input field, the label is used untested.
std::string ShownText(const Widget& widget) {
    if (const auto* field = widget.Object().Get<engine::InputField>()) return field->ShownText();
    return widget.Object().Get<engine::Label>()->PlainText();
}

/// Toasts are pooled, so the same object is a new toast each time it has been put away.
class ToastMark final : public engine::Component {
public:
    /// False when this showing has been claimed before.
    static bool Claim(engine::SceneObject& toast) {
        auto* mark = toast.Get<ToastMark>();
        // `exchange` returns the old value, so the first claim of a showing finds false and
        // succeeds, and a second finds true and fails. A toast without a mark gets a fresh one.
        return !std::exchange((mark ? *mark : toast.Add<ToastMark>()).claimed, true);
    }

private:
    // Putting the toast away ends its showing, so the next one can be claimed again.
    void OnDisable() override { claimed = false; }

    bool claimed = false;
};

}  // namespace

// Without a clock there is no pacer, and frames follow each other as fast as they can be computed.
Player::Player(app::Application& game, Pace pace) : pace(pace) {
    PlayOn(game);
    if (pace.clock) pacer.emplace(*pace.clock);
}

// The player owns none of these. They point into the game, so after a restart this has to be
// called before anything else is done with the player.
void Player::PlayOn(app::Application& next) {
    game = &next;
    world = &next.GetWorld();
    input = &next.Service<engine::Input>();
    ui = &next.Service<engine::Ui>();
}

void Player::Wait(float seconds) {
    for (long left = FramesIn(seconds); left > 0; --left) Frame();
}

void Player::WaitForScene(std::string_view name) {
    Await(kSceneSeconds, [&]() -> std::string {
        if (world->SceneName() != name)
            return fmt::format("the scene is {}, not {}", world->SceneName(), name);
        const auto* scenes = game::ScenesManager::Instance();
        // A game without a scenes manager has no fade to wait for.
        return scenes && !scenes->IsSettled() ? fmt::format("{} has not faded in", name) : "";
    });
}

void Player::Tap(std::string_view path) { TapAt(Reach(path, kAnyControl).ScreenCentre()); }

void Player::Type(std::string_view path, std::string_view text) {
    // The tap plays two frames, in which the field may disappear. Hence the `Ref`, and the test of
    // it below before it is used again.
    const engine::Ref<engine::InputField> field = Reach(path, kInputField).Object().Get<engine::InputField>();
    TapAt(field->GetWidget().ScreenCentre());
    if (!field || !field->IsFocused()) throw Failure("'{}' did not take the keys", path);

    // Selecting everything and deleting it makes the text replace what was there. It also leaves
    // the field empty when the text is empty.
    input->Post(engine::EditCommand::SelectAll);
    for (const bool down : {true, false}) input->Post(engine::KeyEvent{engine::Key::Backspace, down});
    // One event for each code point, as if typed. They are all posted before the single frame
    // below.
    for (const char32_t character : engine::DecodeUtf8(text)) {
        input->Post(engine::TextEvent{engine::EncodeUtf8({&character, 1})});
    }
    Frame();
}

void Player::Slide(std::string_view path, float value) {
    const Widget& widget = Reach(path, kSlider);
    const auto& slider = *widget.Object().Get<engine::Slider>();
    // A slider may run backwards, with its minimum above its maximum, so the ends are put in order
    // first.
    if (value < std::min(slider.Min(), slider.Max()) || value > std::max(slider.Min(), slider.Max())) {
        throw Failure("'{}' goes from {} to {}, not to {}", path, slider.Min(), slider.Max(), value);
    }

    // At either end of its track the handle may lie just outside the slider.
    const Vec2 handle = slider.ScreenPointOf(slider.Value());
    // The touch starts on the handle only if it would reach this very slider there, and otherwise
    // at the slider's centre.
    Swipe(ui->Pointers().ControlAt(handle) == &slider ? handle : widget.ScreenCentre(),
          slider.ScreenPointOf(value));
}

void Player::Drag(Vec2 from, Vec2 to) {
    const auto toPixel = [this](Vec2 share) {
        // Y is turned over: in a window of 1280 by 720, the share (0.25, 0.25) becomes the pixel
        // (320, 540).
        return Vec2(share.x, 1 - share.y) * ui->Layout().WindowSize();
    };
    Swipe(toPixel(from), toPixel(to));
}

// All keys go down before the first frame, so they act together. The last frame lets the game see
// the release before the next command. With 0 seconds, the presses and releases fall into that one
// frame.
void Player::Hold(std::span<const engine::Key> keys, float seconds) {
    for (const engine::Key key : keys) input->Post(engine::KeyEvent{.key = key, .down = true});
    Wait(seconds);
    for (const engine::Key key : keys) input->Post(engine::KeyEvent{.key = key, .down = false});
    Frame();
}

std::string Player::Read(std::string_view path) {
    Await(kAppearSeconds, [&] { return Find(path, kText).problem; });
    // No frame has passed since the check succeeded, so the same search finds the widget again.
    return ShownText(*Find(path, kText).widget);
}

void Player::Expect(std::string_view path, std::string_view text) {
    Await(kTextSeconds, [&]() -> std::string {
        const Match match = Find(path, kText);
        if (!match.widget) return match.problem;
        const std::string shown = ShownText(*match.widget);
        // A part of the shown text is enough: "1" is found in "12", so a script should give enough
        // text to tell them apart.
        if (shown.find(text) != std::string::npos) return "";
        return fmt::format("'{}' shows {:?}, not {:?}", path, shown, text);
    });
}

// Unlike `Type`, this neither taps nor clears anything. The text goes to whatever takes the keys
// at the moment.
void Player::Write(std::string_view text) {
    for (const char32_t character : engine::DecodeUtf8(text)) {
        input->Post(engine::TextEvent{engine::EncodeUtf8({&character, 1})});
    }
    Frame();
}

// Gives a line such as "A 120, B 95", the most points first and equal points by name. It does not
// wait: without a race it fails at once.
std::string Player::Standings() const {
    const auto* race = game::GameManager::Instance();
    if (!race) throw Failure("there is no race in {}", world->SceneName());
    std::vector<std::pair<long, std::string>> cars;
    for (const auto& car : race->Cars()) {
        // Points are rounded down, so 99.9 counts as 99. Empty places among the cars are skipped.
        if (car) cars.emplace_back(std::lround(std::floor(car->Score().total)), car->playerName);
    }
    std::ranges::sort(cars, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::string> shown;
    for (const auto& [points, name] : cars) shown.push_back(fmt::format("{} {}", name, points));
    return fmt::format("{}", fmt::join(shown, ", "));
}

// Lines from before this command count as well, so an old line with the same text satisfies it.
// The chat is looked up at each check, since it may appear while waiting.
void Player::ExpectChat(std::string_view text) {
    Await(kTextSeconds, [&]() -> std::string {
        const auto* chat = game::Helper::FindTComponentInScene<game::RoomChat>();
        if (!chat) return fmt::format("there is no room chat in {}", world->SceneName());
        for (const std::string& line : chat->Log().Lines()) {
            if (line.find(text) != std::string::npos) return "";
        }
        return fmt::format("no line of the room's chat shows {:?}", text);
    });
}

void Player::ExpectToast(std::string_view key) {
    // Kept outside the check, so that the final message can still quote a toast that has gone by
    // then.
    std::string lastOther;
    Await(kTextSeconds, [&]() -> std::string {
        const auto* texts = game::TextManager::Instance();
        const std::string wanted = texts ? engine::StripMarkup(texts->GetText(key)) : "";
        // Every text starts with an empty one, so going on would accept any toast.
        if (wanted.empty()) return fmt::format("there is no text with the key '{}'", key);

        const auto claim = [&](engine::SceneObject& object) {
            const auto* label = object.MatchesPath(kToastText) ? object.Get<engine::Label>() : nullptr;
            if (!label || !ui->Layout().IsVisible(label->GetWidget())) return false;
            // Only a toast with the wanted text is claimed, which leaves others for a later
            // command. Expecting the same key twice therefore takes two showings. The toast may go
            // on after the wanted text.
            if (label->PlainText().starts_with(wanted)) return ToastMark::Claim(object);
            lastOther = fmt::format(", but one said {:?}", label->PlainText());
            return false;
        };
        return world->Search(claim) ? "" : fmt::format("no new toast said {:?}{}", wanted, lastOther);
    });
}

void Player::ExpectCar(std::string_view property, std::string_view value,
                       const std::filesystem::path& pictures) {
    Await(kAppearSeconds, [&]() -> std::string {
        const std::string shown = ReadCar(*world, property, pictures);
        // An unknown property would give an empty text too, but the `car` command has refused
        // those while parsing.
        if (shown.empty()) return fmt::format("there is no car in {}", world->SceneName());
        if (CarValueMatches(shown, value)) return "";
        return fmt::format("the car's {} is {:?}, not {:?}", property, shown, value);
    });
}

void Player::SaveScreenshot(const std::filesystem::path& file) {
    std::error_code ignored;  // The write then fails too.
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream stream(file, std::ios::binary);
    stream << engine::EncodePng(game->Screenshot()) << std::flush;
    if (!stream) throw Failure("cannot write {}", file.string());
}

void Player::Frame() {
    // The pace changes how many frames a real second holds, not their length: at pace 2 there are
    // 120, each still a sixtieth of a game second.
    if (pacer) pacer->BeginFrame(static_cast<int>(std::lround(kFrameRate * pace.speed)));
    // Counted before the step, so that a fault is blamed on the frame in which it happened.
    const int faultsBefore = world->faults.Count();
    game->StepSimulated(1.0f / kFrameRate);
    if (pace.draw) game->Present();

    if (world->faults.Count() != faultsBefore)
        throw Failure("the game had a fault: {}", world->faults.Latest());
    // Any status ends the playtest, even 0, since no command can go on without the game.
    if (const auto status = world->ExitStatus()) throw Failure("the game quit with status {}", *status);
}

// The check comes before the first frame and again after the last, so 0 seconds mean one check and
// no frame. The time must not be negative, because the count ends at exactly 0.
void Player::Await(float seconds, const Check& check) {
    for (long left = FramesIn(seconds);; --left) {
        const std::string problem = check();
        if (problem.empty()) return;
        if (left == 0) throw Failure("{}", problem);
        Frame();
    }
}

Match Player::Find(std::string_view path, const WidgetKind& kind) const {
    return FindWidget(*world, ui->Layout(), path, kind);
}

// The reference is good until the next frame, so callers take what they need from it at once.
Widget& Player::Reach(std::string_view path, const WidgetKind& kind) {
    Match match;
    std::optional<Vec2> lastCentre;
    int settlingFrames = 0;
    Await(kAppearSeconds, [&]() -> std::string {
        match = Find(path, kind);
        if (!match.widget) return match.problem;
        // Scrolls the widget into view before its centre is measured, so the scrolling itself
        // counts as movement.
        engine::ScrollView::Reveal(*match.widget);

        const Vec2 centre = match.widget->ScreenCentre();
        // The first check has nothing to compare with, so at least one frame passes before a
        // widget counts as still.
        const bool isStill = lastCentre && glm::distance(*lastCentre, centre) < kStillPixels;
        lastCentre = centre;
        // After 60 checks in motion the widget is accepted as it moves. That leaves about half of
        // the 120 frames of `kAppearSeconds` for it to become reachable.
        if (!isStill && ++settlingFrames < kMostSettlingFrames) return fmt::format("'{}' is moving", path);
        return WhyUnreachable(path, *match.widget);
    });
    return *match.widget;
}

// Tests the centre, because that is where a tap lands. Something unrelated there covers the
// widget; nothing at all, or an ancestor, means that the widget is clipped at that point. A
// disabled control is reported before clipping.
std::string Player::WhyUnreachable(std::string_view path, const Widget& widget) const {
    const Widget* hit = ui->Layout().HitTest(widget.ScreenCentre());
    if (hit && hit != &widget && !widget.Object().IsWithin(hit->Object())) {
        return fmt::format("'{}' is covered by {}", path, hit->Object().Path());
    }
    const engine::Control* control = widget.GetControl();
    if (!control || !control->IsUsable()) return fmt::format("'{}' is disabled", path);
    return hit == &widget ? "" : fmt::format("'{}' is cut off by what it lies in", path);
}

// One event for each frame, so the game sees every phase of a touch in a frame of its own.
void Player::Touch(Phase phase, Vec2 pixel) {
    input->Post(engine::PointerEvent{phase, kFinger, pixel});
    Frame();
}

void Player::TapAt(Vec2 pixel) {
    Touch(Phase::Down, pixel);
    Touch(Phase::Up, pixel);
}

// Takes 22 frames: one down, 20 moves and one up.
void Player::Swipe(Vec2 fromPixel, Vec2 toPixel) {
    Touch(Phase::Down, fromPixel);
    for (int frame = 1; frame <= kSwipeFrames; ++frame) {
        // It slows to a stop, so that a list is dragged and not flung.
        const float share = glm::smoothstep(0.0f, 1.0f, static_cast<float>(frame) / kSwipeFrames);
        Touch(Phase::Move, glm::mix(fromPixel, toPixel, share));
    }
    Touch(Phase::Up, toPixel);
}

}  // namespace playtest
