/*
 * Reads a collider's fields from the scene, and keeps it registered with the physics service while
 * it is enabled.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {

void Collider::Load(SceneFields& fields) {
    fields.Read("layer", layer);
    fields.Read("isTrigger", isTrigger);
    fields.Read("friction", friction);
    // Each layer needs its own bit in a ray's 32-bit mask.
    if (layer < 0 || layer >= kLayerCount) fields.Node().Fail("a layer is a number from 0 to 31");
}

void Collider::OnEnable() { Service<Physics>().Add(*this); }

void Collider::OnDisable() { Service<Physics>().Remove(*this); }

void BoxCollider::Load(SceneFields& fields) {
    Collider::Load(fields);
    fields.Read("center", center);
    fields.Read("size", size);
}

}  // namespace engine
