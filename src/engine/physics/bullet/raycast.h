#pragma once

#include "engine/physics/physics.h"

class btBroadphaseInterface;

namespace engine {

/// The nearest hit among the proxies in `broadphase`.
std::optional<RaycastHit> CastRay(btBroadphaseInterface& broadphase, const Ray& ray);

}  // namespace engine
