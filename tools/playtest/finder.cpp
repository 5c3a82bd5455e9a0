/*
 * Finds the widget that a script's path means, or says why it cannot be used. `FindWidget` splits
 * off a leading "Name#N/" if there is one, visits the scene's objects and has `Judge` grade those
 * that match the path, keeping the best grade. The grades are ordered, so the failure reported is
 * that of the candidate that came closest. The answer holds for the current frame, so callers that
 * play on have to ask again.
 */
#include "playtest/finder.h"

#include <optional>

#include "engine/core/text.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace playtest {
namespace {

using engine::Widget;

/// From the worst match to the best.
enum class State { Missing, WrongKind, Hidden, OffScreen, Covered, InView };

// True if the object has at least one of these components. Each instance is an ordinary function,
// so it can serve as `WidgetKind::matches`.
template <class... Components>
bool HasAnyOf(const Widget& widget) {
    return (widget.Object().Get<Components>() || ...);
}

// The order of the tests is that of `State`, and the null test has to come first, as the others
// use the widget.
State Judge(const engine::UiLayout& layout, const Widget* widget, const WidgetKind& kind) {
    if (!widget || !kind.matches(*widget)) return State::WrongKind;
    if (!layout.IsVisible(*widget)) return State::Hidden;

    // A row that is scrolled out of its list is judged by where the list is, since scrolling can
    // still bring it into view. Only the centre has to be within the window.
    const Widget& outer = engine::ScrollView::OutermostAround(*widget);
    if (!engine::Rect{{0, 0}, layout.WindowSize()}.Contains(outer.ScreenCentre())) return State::OffScreen;
    return layout.IsBehindAnother(outer) ? State::Covered : State::InView;
}

// An object counts as being inside itself.
bool IsInside(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* above = &object; above; above = above->Parent()) {
        if (above == &ancestor) return true;
    }
    return false;
}

/// The object that "Name#N/..." means: the Nth active object of that name, in the scene's order.
struct Place {
    std::string_view name;
    int number = 0;
    std::string_view rest;
};

// "Row#2/Buy" gives the name "Row", the number 2 and the rest "Buy". A '#' counts only before the
// first slash. "Row#2" without a slash and "Row#0/Buy" give nothing, and are then looked up as
// plain paths. The views point into `path`, which must outlive them.
std::optional<Place> ReadPlace(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::size_t mark = path.substr(0, slash).find('#');
    if (mark == std::string_view::npos || slash == std::string_view::npos) return std::nullopt;
    const auto number = engine::ParseNumber<int>(path.substr(mark + 1, slash - mark - 1));
    if (!number || *number < 1) return std::nullopt;
    return Place{path.substr(0, mark), *number, path.substr(slash + 1)};
}

const engine::SceneObject* FindPlace(const engine::World& world, const Place& place) {
    const engine::SceneObject* found = nullptr;
    int seen = 0;
    world.ForEach([&](const engine::SceneObject& object) {
        // The count goes up last, so inactive objects and other names are not numbered. `found`
        // stops the count, though the walk goes on.
        if (!found && object.Name() == place.name && object.IsActive() && ++seen == place.number)
            found = &object;
    });
    return found;
}

}  // namespace

const WidgetKind kAnyControl{"a control", HasAnyOf<engine::Control>};
const WidgetKind kInputField{"an input field", HasAnyOf<engine::InputField>};
const WidgetKind kSlider{"a slider", HasAnyOf<engine::Slider>};
// `ShownText` in the player relies on this pair: it reads a widget of this kind as one or the
// other.
const WidgetKind kText{"a label", HasAnyOf<engine::Label, engine::InputField>};

Match FindWidget(const engine::World& world, const engine::UiLayout& layout, std::string_view path,
                 const WidgetKind& kind) {
    const std::optional<Place> place = ReadPlace(path);
    const engine::SceneObject* within = place ? FindPlace(world, *place) : nullptr;
    if (place && !within) {
        return {.problem = fmt::format("there are not {} of '{}' in {}", place->number, place->name,
                                       world.SceneName())};
    }

    Widget* best = nullptr;
    State state = State::Missing;
    world.ForEach([&](const engine::SceneObject& object) {
        if (place ? !object.MatchesPath(place->rest) || !IsInside(object, *within)
                  : !object.MatchesPath(path))
            return;
        auto* widget = object.Get<Widget>();
        // Strictly better, so that the first in the scene wins among equals. Whatever `Judge`
        // returns beats `Missing`, so any match of the path replaces that state.
        if (const State judged = Judge(layout, widget, kind); judged > state) {
            best = widget;
            state = judged;
        }
    });

    switch (state) {
        case State::Missing:
            return {.problem = fmt::format("there is no '{}' in {}", path, world.SceneName())};
        case State::WrongKind: return {.problem = fmt::format("'{}' is not {}", path, kind.description)};
        case State::Hidden: return {.problem = fmt::format("'{}' is hidden", path)};
        case State::OffScreen: return {.problem = fmt::format("'{}' is off screen", path)};
        // A covered widget is returned too: its text can still be read, and
        // `Player::WhyUnreachable` names what covers it when it is to be touched.
        default: return {.widget = best};
    }
}

}  // namespace playtest
