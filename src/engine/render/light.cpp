#include "engine/render/light.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

Vec3 Radiance::Linear() const {
    // Squaring stands in for the sRGB curve, as it does in the shaders.
    const Vec3 encoded(color.r, color.g, color.b);
    return encoded * encoded * intensity;
}

void Decode(const DataNode& node, Radiance& out) {
    if (node.Is(DataNode::Kind::List)) {
        const auto items = ExactItems(node, 2);
        out = {items[0].As<Color>(), items[1].As<float>()};
    } else {
        out = {node.As<Color>()};
    }
}

void Light::Load(SceneFields& fields) {
    fields.Read("color", radiance.color);
    fields.Read("intensity", radiance.intensity);
}

}  // namespace engine
