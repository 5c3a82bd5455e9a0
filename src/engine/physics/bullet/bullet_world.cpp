/*
 * Keeps a Bullet world in step with the engine's colliders and bodies through proxies. Advance
 * refreshes the proxies, runs the physics step in one or more equal strides, stores the results in
 * the bodies and hands over the touches noted on the way. Raycast may come between steps, and
 * refreshes first only if the world is marked stale.
 */
#include "engine/physics/bullet/bullet_world.h"

#include "engine/physics/bullet/raycast.h"

namespace engine {
namespace {

// Bounds the cost of a step however fast a body moves.
constexpr int kMostStrides = 16;
constexpr int kPooledContacts = 128;   ///< Bullet's default pools take megabytes; more come from the heap.
constexpr float kPushOutShare = 0.6f;  ///< Of an overlap, in each stride.

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    return info;
}

}  // namespace

BulletWorld::BulletWorld() : configuration(SmallPools()) {
    dynamics.setGravity({0, -kGravity, 0});
    // Bullet then renews the bounding boxes of active objects only, not of every object at each
    // step.
    dynamics.setForceUpdateAllAabbs(false);
    // Overlaps are undone by moving, never by speeding up, so that nothing is thrown out of a wall.
    dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    dynamics.getSolverInfo().m_erp2 = kPushOutShare;
}

void BulletWorld::Add(Collider& collider) {
    statics.emplace_back(dynamics, collider);
    MarkStale();
}

void BulletWorld::Add(RigidBody& body) {
    bodies.emplace_back(dynamics, body);
    MarkStale();
}

void BulletWorld::Remove(const Collider& collider) {
    // Proxies are matched by address, so the collider must be the same object that was added.
    statics.remove_if([&](const Proxy& proxy) { return proxy.collider == &collider; });
    MarkStale();
}

void BulletWorld::Remove(const RigidBody& body) {
    bodies.remove_if([&](const Proxy& proxy) { return proxy.body == &body; });
}

std::vector<Touch> BulletWorld::Advance() {
    Refresh();
    const int strides = CountStrides();
    for (int i = 0; i < strides; ++i) {
        // Bullet clears the forces after each call to stepSimulation, so every stride needs them
        // again.
        for (BodyProxy& body : bodies) body.ApplyForces();
        // With 0 substeps Bullet simulates exactly the time given, rather than saving it up for
        // fixed steps of its own.
        dynamics.stepSimulation(kPhysicsStep / static_cast<float>(strides), 0);
    }
    for (BodyProxy& body : bodies) body.Store();
    // Leaves the list empty, so the next call returns only its own touches.
    return std::exchange(dynamics.touches, {});
}

std::optional<RaycastHit> BulletWorld::Raycast(const Ray& ray) {
    if (isStale) Refresh();
    return CastRay(broadphase, ray);
}

void BulletWorld::Refresh() {
    for (StaticProxy& proxy : statics) proxy.Refresh();
    for (BodyProxy& proxy : bodies) proxy.Refresh();
    isStale = false;
}

int BulletWorld::CountStrides() const {
    float fastest = 0;
    for (const BodyProxy& proxy : bodies) fastest = std::max(fastest, glm::length(proxy.body->velocity));
    // If the fastest body would cover 2.5 longest strides in a step, this gives 1 + 2 = 3. Bodies
    // at rest give 1, and the cap, applied before the cast, gives 16.
    return 1 + static_cast<int>(std::min(fastest * kPhysicsStep / kLongestStride, kMostStrides - 1.0f));
}

// Bullet calls this in each stride once contacts are found. Smoothing must come before the base
// call, which solves with the contacts as they then stand.
void BulletWorld::Dynamics::solveConstraints(btContactSolverInfo& info) {
    for (int i = 0; i < getDispatcher()->getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *getDispatcher()->getManifoldByIndexInternal(i);
        SmoothContacts(manifold);
        NoteTouches(manifold, touches);
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

}  // namespace engine
