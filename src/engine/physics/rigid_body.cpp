/*
 * Reconciles a body's simulated pose with its object's transform, which other code may write at
 * any time. `shown` remembers what the body itself last wrote there, and `AdoptMove` takes any
 * difference as a move by someone else. `previous` and `current` are the two poses that frames
 * blend between.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics.h"
#include "engine/scene/loading/scene_fields.h"

namespace engine {
namespace {

/// Metres. A shorter move in a physics step is a correction, which frames show as motion; a longer is a jump.
constexpr float kLongestNudge = 2;

}  // namespace

void RigidBody::AddForceAtPosition(Vec3 newtons, Vec3 position) {
    force += newtons;
    // 10 N upwards at 2 m along x from the centre of mass adds a torque of 20 about z.
    torque += glm::cross(position - WorldCenterOfMass(), newtons);
}

void RigidBody::Teleport(Vec3 position, Quat rotation) {
    // With both poses equal, the blend has no way to travel.
    previous = current = {position, rotation};
    Show(current);
}

Vec3 RigidBody::WorldCenterOfMass() const { return Object().Position() + Object().Rotation() * centerOfMass; }

Vec3 RigidBody::PointVelocity(Vec3 position) const {
    return velocity + glm::cross(angularVelocity, position - WorldCenterOfMass());
}

void RigidBody::Load(SceneFields& fields) {
    fields.Read("mass", mass);
    fields.Read("centerOfMass", centerOfMass);
    if (mass <= 0) fields.Node().Fail("a mass must be above 0");
}

void RigidBody::OnEnable() {
    previous = current = {Object().Position(), Object().Rotation()};
    shown = Object().local;
    Service<Physics>().Add(*this);
}

void RigidBody::OnDisable() {
    Service<Physics>().Remove(*this);
    velocity = angularVelocity = force = torque = Vec3(0);
    touching.clear();
}

bool RigidBody::AdoptMove() {
    const Transform& local = Object().local;
    // An exact comparison works because `Show` reads back what its setters left in the transform,
    // rounding included.
    if (local.position == shown.position && local.rotation == shown.rotation) return false;
    current = {Object().Position(), glm::normalize(Object().Rotation())};
    shown = local;
    return true;
}

void RigidBody::Show(const Pose& pose) {
    Object().SetPosition(pose.position);
    Object().SetRotation(pose.rotation);
    shown = Object().local;
}

void RigidBody::ShowTruePose() {
    // Without an outside move, the object still holds the last frame's blend and goes back to the
    // true pose.
    if (!AdoptMove()) Show(current);
    previous = current;
}

void RigidBody::Depart() {
    // A move of 0.5 m keeps `previous`, so frames glide over it; one of 3 m starts afresh at the
    // new place.
    if (AdoptMove() && glm::distance(previous.position, current.position) > kLongestNudge) previous = current;
}

void RigidBody::ShowBlend(float blend) {
    // Between steps, a move of any length is a jump.
    if (AdoptMove()) previous = current;
    Show({glm::mix(previous.position, current.position, blend),
          glm::slerp(previous.rotation, current.rotation, blend)});
}

}  // namespace engine
