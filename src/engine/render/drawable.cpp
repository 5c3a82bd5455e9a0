/*
 * Reads a material and fails its node when the assets hold no fragment shader of the name it
 * gives.
 */
#include "engine/render/drawable.h"

#include "engine/scene/world.h"

namespace engine {

MaterialPtr Drawable::ReadMaterial(const DataNode& node) const {
    auto material = node.As<MaterialPtr>();
    if (!GetWorld().assets.Has("shaders/" + material->shader + ".frag")) {
        node.Fail("unknown shader '" + material->shader + "'");
    }
    return material;
}

}  // namespace engine
