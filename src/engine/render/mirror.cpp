/*
 * Reads the strength and the fading of the reflection from scene fields.
 */
#include "engine/render/mirror.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

void Mirror::Load(SceneFields& fields) {
    fields.Read("strength", strength);
    fields.Read("fade", fade);
}

}  // namespace engine
