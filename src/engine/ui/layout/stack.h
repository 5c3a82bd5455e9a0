#pragma once

#include <optional>

#include "engine/ui/ui_element.h"

namespace engine {

/// Lines the children up at their preferred sizes. Spare length goes to those with a `flex`; when there is
/// too little, those that fit their content give way, so that their text shrinks or wraps.
///
/// Fields: `spacing`, `padding`, `justify` along the line (start, centre, end) and `align` across it (the
/// same, or stretch).
class Stack : public UiElement {
public:
    Vec2 Measure(float room) const override;
    void Arrange(std::span<ChildSlot> children) override;

protected:
    explicit Stack(int axis) : axis(axis) {}

private:
    struct Lengths;

    void Load(SceneFields& fields) override;
    Lengths SumLengths(float room) const;
    Vec2 SizeOf(const Widget& child, const Lengths& lengths, Vec2 room) const;

    int axis;  ///< 0 runs to the right, 1 downwards.
    float spacing = 0;
    Insets padding;
    float justify = 0;                  ///< The share of the spare length that lies before the children.
    std::optional<float> align = 0.5f;  ///< Likewise across; empty stretches.
};

class Row final : public Stack {
public:
    Row() : Stack(0) {}
};

class Column final : public Stack {
public:
    Column() : Stack(1) {}
};

}  // namespace engine
