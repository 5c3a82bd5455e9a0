#pragma once

#include "engine/ui/ui_element.h"

namespace engine {

/// Fills equal cells row by row from the top left. The columns share the width.
///
/// Fields: `columns`, or `cellWidth` for as many as fit at that width or more; `cellHeight`, or none for rows
/// that share the height; `spacing`; `padding`.
class Grid final : public UiElement {
public:
    Vec2 Measure(float room) const override;
    void Arrange(std::span<ChildSlot> children) override;

private:
    void Load(SceneFields& fields) override;
    /// Columns and rows.
    glm::ivec2 Dimensions(float width) const;

    int columns = 0;
    Vec2 cell{0};
    Vec2 spacing{0};
    Insets padding;
};

}  // namespace engine
