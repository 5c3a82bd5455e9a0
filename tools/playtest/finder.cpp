#include "playtest/finder.h"

#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace playtest {
namespace {

using engine::Widget;

/// From the worst match to the best.
enum class State { Missing, WrongKind, Hidden, OffScreen, Covered, InView };

template <class... Components>
bool HasAnyOf(const Widget& widget) {
    return (widget.Object().Get<Components>() || ...);
}

State Judge(const engine::UiLayout& layout, const Widget* widget, const WidgetKind& kind) {
    if (!widget || !kind.matches(*widget)) return State::WrongKind;
    if (!layout.IsVisible(*widget)) return State::Hidden;

    const Widget& outer = engine::ScrollView::OutermostAround(*widget);
    if (!engine::Rect{{0, 0}, layout.WindowSize()}.Contains(outer.ScreenCentre())) return State::OffScreen;
    return layout.IsBehindAnother(outer) ? State::Covered : State::InView;
}

}  // namespace

const WidgetKind kAnyControl{"a control", HasAnyOf<engine::Control>};
const WidgetKind kInputField{"an input field", HasAnyOf<engine::InputField>};
const WidgetKind kSlider{"a slider", HasAnyOf<engine::Slider>};
const WidgetKind kText{"a label", HasAnyOf<engine::Label, engine::InputField>};

Match FindWidget(const engine::World& world, const engine::UiLayout& layout, std::string_view path,
                 const WidgetKind& kind) {
    Widget* best = nullptr;
    State state = State::Missing;
    world.ForEach([&](const engine::SceneObject& object) {
        if (!object.MatchesPath(path)) return;
        auto* widget = object.Get<Widget>();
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
        default: return {.widget = best};
    }
}

}  // namespace playtest
