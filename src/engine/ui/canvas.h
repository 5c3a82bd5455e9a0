#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// The root of a widget tree. It covers the window and is at least 1280 x 720 units large: a wider or taller
/// window gets more units that way, never fewer the other. A canvas below another stands on its own, and its
/// object must have no widget.
///
/// Fields: `order`; a higher one lies on top.
class Canvas final : public Component {
public:
    static float PixelsPerUnit(Vec2 windowSize) { return std::min(windowSize.x / 1280, windowSize.y / 720); }

    int Order() const { return order; }

private:
    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    int order = 0;
};

}  // namespace engine
