#pragma once

#include <list>

#include "engine/physics/bullet/contacts.h"
#include "engine/physics/bullet/proxy.h"
#include "engine/physics/physics.h"

namespace engine {

/// Bullet's copy of the running bodies and colliders. The components hold the truth, and are read afresh
/// before each step.
class BulletWorld {
public:
    BulletWorld();

    void Add(Collider& collider);
    void Add(RigidBody& body);
    void Remove(const Collider& collider);
    void Remove(const RigidBody& body);
    /// Has the next ray read the components afresh.
    void MarkStale() { isStale = true; }

    /// Simulates one physics step, and returns what the bodies touched in it.
    std::vector<Touch> Advance();
    std::optional<RaycastHit> Raycast(const Ray& ray);

private:
    class Dynamics : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        std::vector<Touch> touches;

    protected:
        void solveConstraints(btContactSolverInfo& info) override;
    };

    void Refresh();
    int CountStrides() const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    Dynamics dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::list<StaticProxy> statics;
    std::list<BodyProxy> bodies;
    bool isStale = false;
};

}  // namespace engine
