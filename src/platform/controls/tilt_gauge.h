#pragma once

#include "engine/scene/component.h"

namespace platform {

/// Leans its object as the device leans, or as the keys steer in its place.
///
/// Fields: `axis`, which the keys feed.
class TiltGauge final : public engine::Component {
private:
    void Load(engine::SceneFields& fields) override;
    void OnFrame() override;

    std::string axis = "Horizontal";
    float degrees = 0;
};

}  // namespace platform
