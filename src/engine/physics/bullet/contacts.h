#pragma once

#include <vector>

#include "engine/physics/rigid_body.h"

class btPersistentManifold;

namespace engine {

/// Metres that a body may move between two looks for contacts.
inline constexpr float kLongestStride = 0.3f;

struct Touch {
    Ref<RigidBody> body;
    Collision collision;
};

/// Corrects the contacts of two shapes before they are solved: over a mesh's seams, and for `levelImpacts`.
void SmoothContacts(btPersistentManifold& manifold);

/// Adds the two shapes' touch to `touches`, which keeps the hardest for each body and collider.
void NoteTouches(const btPersistentManifold& manifold, std::vector<Touch>& touches);

}  // namespace engine
