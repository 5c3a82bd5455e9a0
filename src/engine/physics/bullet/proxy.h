#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/rigid_body.h"

namespace engine {

/// What stands for a component in Bullet's world, and leaves that world when it is destroyed.
class Proxy {
public:
    static const Proxy& Of(const btCollisionObject& object) {
        return *static_cast<const Proxy*>(object.getUserPointer());
    }

    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    Collider* collider = nullptr;  ///< Null for a body without a shape.
    RigidBody* body = nullptr;     ///< Null for what stands still.
    std::unique_ptr<btBoxShape> box;
    btVector3 boxOffset{0, 0, 0};  ///< From Bullet's origin, which for a body is its centre of mass.
    // A mesh, in world space.
    std::vector<Vec3> corners;
    std::vector<int> indices;

protected:
    explicit Proxy(btDynamicsWorld& world) : world(world) {}
    ~Proxy() = default;

    btDynamicsWorld& world;
};

class StaticProxy final : public Proxy {
public:
    StaticProxy(btDynamicsWorld& world, Collider& source);
    ~StaticProxy() { Leave(); }

    /// Catches up with the collider. One that belongs to a body stays out of the world.
    void Refresh();

private:
    struct Form {
        Mat4 placement{1};
        Vec3 center{0};
        Vec3 size{0};
        MeshPtr mesh;
        std::uint64_t revision = 0;
        bool operator==(const Form&) const = default;
    };

    Form CurrentForm() const;
    void BuildBox();
    void BuildMesh();
    void Leave();

    const BoxCollider* boxSource;
    const MeshCollider* meshSource;
    std::optional<Form> built;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    btCollisionObject object;
};

class BodyProxy final : public Proxy {
public:
    BodyProxy(btDynamicsWorld& world, RigidBody& source);
    ~BodyProxy() { world.removeRigidBody(&object); }

    /// Catches up with the body and its box.
    void Refresh();
    /// Bullet forgets forces after each stride.
    void ApplyForces();
    /// Hands the outcome of a step to the body.
    void Store();

private:
    void Reshape(Vec3 newSize, Vec3 offset);

    Vec3 size{0};
    btCompoundShape shape{false};
    btRigidBody object{1, nullptr, &shape};
};

}  // namespace engine
