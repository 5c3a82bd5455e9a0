#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/ui_element.h"

namespace game {

/// A track's lap seen from above, drawn as a line that keeps its proportions inside the widget.
///
/// Fields: `track`, whose centre line it reads once when created (such as "track_0"); or `points` for a
/// shape of one's own; `color`, `width` in units.
class TrackOutline final : public engine::UiElement {
public:
    void Draw(engine::DrawList& list) const override;

    /// Any scale and offset; they are fitted to the widget.
    std::vector<engine::Vec2> points;
    engine::Color color = engine::kWhite;
    float width = 4;

private:
    void Load(engine::SceneFields& fields) override;
    void OnFirstFrame() override;

    std::string track;
};

}  // namespace game
