/*
 * Keeps Bullet's objects in step with the components they stand for. A `StaticProxy` rebuilds its
 * shape only when the collider's `Form` has changed, since a mesh is slow to build. A `BodyProxy`
 * copies the body in with `Refresh`, passes on its forces with `ApplyForces`, and copies the
 * result out with `Store`, which also clears those forces and so has to come last.
 */
#include "engine/physics/bullet/proxy.h"

#include "engine/physics/bullet/convert.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Bullet treats a mass of 0 as an immovable object.
constexpr float kLeastMass = 0.001f;
constexpr float kThinnestBox = 0.002f;

// The lengths of the matrix's columns, so a mirrored axis comes out positive.
Vec3 ScaleOf(const Mat4& matrix) {
    return {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
}

std::unique_ptr<btBoxShape> MakeBox(Vec3 size) {
    // Bullet takes half extents. A size of (4, 0, 4) is thickened to 0.002 and gives (2, 0.001,
    // 2).
    return std::make_unique<btBoxShape>(ToBullet(glm::max(glm::abs(size), kThinnestBox) / 2.0f));
}

}  // namespace

StaticProxy::StaticProxy(btDynamicsWorld& world, Collider& source)
    : Proxy(world),
      boxSource(dynamic_cast<BoxCollider*>(&source)),
      meshSource(dynamic_cast<MeshCollider*>(&source)) {
    collider = &source;
    // `Proxy::Of` casts the raw pointer back to `Proxy`, so it must be stored as exactly that
    // type.
    object.setUserPointer(static_cast<Proxy*>(this));
    object.setActivationState(ISLAND_SLEEPING);
}

void StaticProxy::Refresh() {
    if (boxSource && collider->Object().Get<RigidBody>()) return Leave();

    // Friction and flags need no rebuild, so they are set before the comparison that may return
    // early.
    object.setFriction(collider->friction);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    Form form = CurrentForm();
    // An empty `built` equals no form. The revision reveals a mesh edited in place, whose pointer
    // is still the same.
    if (form == built) return;

    // Takes the object out before its shape is replaced. It also resets `built`, so the new form
    // is stored afterwards.
    Leave();
    built = std::move(form);
    if (boxSource) {
        BuildBox();
    } else if (built->mesh && built->mesh->Data().indices.size() >= 3) {
        BuildMesh();
    } else {
        // `built` stays set, so a missing or empty mesh is not tried again until the form changes.
        return;
    }
    world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
}

StaticProxy::Form StaticProxy::CurrentForm() const {
    const Mat4 placement = collider->Object().WorldMatrix();
    if (boxSource) return {.placement = placement, .center = boxSource->center, .size = boxSource->size};
    const MeshPtr& mesh = meshSource->mesh;
    return {.placement = placement, .mesh = mesh, .revision = mesh ? mesh->Revision() : 0};
}

void StaticProxy::BuildBox() {
    // Bullet's transform carries no scale, so the size takes it on here.
    box = MakeBox(built->size * ScaleOf(built->placement));
    object.setCollisionShape(box.get());
    object.setWorldTransform(
        ToBullet(built->placement * Vec4(built->center, 1), collider->Object().Rotation()));
}

void StaticProxy::BuildMesh() {
    const MeshData& data = built->mesh->Data();
    corners.clear();
    // The corners are already in world space, so the object's own transform stays at identity.
    for (const Vec3& position : data.positions) corners.emplace_back(built->placement * Vec4(position, 1));
    indices.assign(data.indices.begin(), data.indices.end());

    // Bullet reads `corners` and `indices` where they lie, without copying. Neither may change
    // while this shape is in use.
    triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(corners.size()), &corners.front().x, static_cast<int>(sizeof(Vec3)));
    meshShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    object.setCollisionShape(meshShape.get());
}

void StaticProxy::Leave() {
    // The handle is set only while the object is in the world, so leaving twice does no harm.
    if (object.getBroadphaseHandle()) world.removeCollisionObject(&object);
    built.reset();
}

BodyProxy::BodyProxy(btDynamicsWorld& world, RigidBody& source) : Proxy(world) {
    body = &source;
    object.setUserPointer(static_cast<Proxy*>(this));
    // Keeps Bullet from putting a resting body to sleep.
    object.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&object);
}

void BodyProxy::Refresh() {
    auto* source = body->Object().Get<BoxCollider>();
    // A box that is a trigger or switched off gives the body no shape, but the body still moves.
    if (source && (!source->IsRunning() || source->isTrigger)) source = nullptr;
    collider = source;
    if (source) {
        const Vec3 scale = ScaleOf(body->Object().WorldMatrix());
        // Offsets count from the centre of mass: a center of (0, 1, 0) at scale 2, with the centre
        // of mass at (0, 0.5, 0), gives (0, 1.5, 0).
        Reshape(source->size * scale, source->center * scale - body->centerOfMass);
        object.setFriction(source->friction);
    } else {
        Reshape(Vec3(0), Vec3(0));
    }

    const Vec3 squares = source ? size * size : Vec3(1);
    // A solid box's inertia per kg: size (2, 1, 4) has squares (4, 1, 16) and gives (17, 20, 5) /
    // 12. Without a box, a unit cube stands in.
    const Vec3 ofBox = (Vec3(squares.x + squares.y + squares.z) - squares) / 12.0f;
    const float mass = std::max(body->mass, kLeastMass);
    object.setMassProps(mass, ToBullet(mass * body->unitInertia.value_or(ofBox)));

    const auto& [position, rotation] = body->current;
    object.setLinearVelocity(ToBullet(body->velocity));
    object.setAngularVelocity(ToBullet(body->angularVelocity));
    // Follows the mass and velocities, because Bullet derives the inertia in world space and its
    // interpolation velocities from them here.
    object.setCenterOfMassTransform(ToBullet(position + rotation * body->centerOfMass, rotation));
    world.updateSingleAabb(&object);
}

void BodyProxy::Reshape(Vec3 newSize, Vec3 offset) {
    // A turning object's scale is only ever nearly the same.
    constexpr float kSame = 1e-4f;
    if (glm::distance(size, newSize) < kSame && boxOffset.distance(ToBullet(offset)) < kSame) return;

    world.removeRigidBody(&object);  // Its contacts go with it.
    // The compound shape holds a plain pointer to the box, so the box leaves it before being
    // replaced.
    if (box) shape.removeChildShape(box.get());
    size = newSize;
    boxOffset = ToBullet(offset);
    box = collider ? MakeBox(size) : nullptr;
    if (box) shape.addChildShape(btTransform(btQuaternion::getIdentity(), boxOffset), box.get());
    world.addRigidBody(&object);
}

void BodyProxy::ApplyForces() {
    object.applyCentralForce(ToBullet(body->force));
    object.applyTorque(ToBullet(body->torque));
}

void BodyProxy::Store() {
    const Quat rotation = glm::normalize(FromBullet(object.getOrientation()));
    // Undoes the shift made in `Refresh`, from the centre of mass back to the object's origin,
    // with the new rotation.
    body->current = {FromBullet(object.getCenterOfMassPosition()) - rotation * body->centerOfMass, rotation};
    body->velocity = FromBullet(object.getLinearVelocity());
    body->angularVelocity = FromBullet(object.getAngularVelocity());
    body->force = body->torque = Vec3(0);
    world.updateSingleAabb(&object);
}

}  // namespace engine
