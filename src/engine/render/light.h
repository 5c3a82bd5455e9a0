#pragma once

#include "engine/core/color.h"
#include "engine/core/data_node.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Coloured light, which may be brighter than white.
struct Radiance {
    /// In the space in which light adds up.
    Vec3 Linear() const;

    Color color;
    float intensity = 1;
};

/// From "#colour" or ["#colour", intensity].
void Decode(const DataNode& node, Radiance& out);

/// The sun, which shines along its object's z axis. The first running one counts; a scene with none has a
/// high white one.
///
/// Fields: `color`, `intensity`.
class Light final : public Component {
public:
    Radiance radiance;

private:
    void Load(SceneFields& fields) override;
};

}  // namespace engine
