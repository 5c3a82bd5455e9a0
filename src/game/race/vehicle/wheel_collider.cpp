/*
 * Shows the wheel smoothly between physics steps. `RecordPose` moves the current pose to
 * `previous` and stores the new one, and `OnFrame` blends the two by how far the frame lies
 * between steps. `Locate` works out where the wheel sits on the car from the chain of parent
 * objects.
 */
#include "game/race/vehicle/wheel_collider.h"

#include "engine/scene/loading/scene_fields.h"

namespace Korvex {

void WheelCollider::Load(engine::SceneFields& fields) {
    fields.Read("radius", radius);
    fields.Link("knuckle", knuckle);
    fields.Link("wheel", wheel);
    if (radius <= 0) fields.Node().Fail("a radius must be above 0");
}

void WheelCollider::OnFrame() {
    const float blend = Time().physicsBlend;
    if (knuckle) {
        // It rises and steers along the car's upright, whatever the camber.
        const engine::Vec3 upright = glm::inverse(Object().local.rotation) * engine::kUp;
        knuckle->local.position = upright * std::lerp(previous.rise, current.rise, blend);
        knuckle->local.rotation =
            engine::AngleAxis(std::lerp(previous.steerAngle, current.steerAngle, blend), upright);
    }
    if (wheel)
        wheel->local.rotation = glm::angleAxis(std::lerp(previous.turn, current.turn, blend), engine::kRight);
}

void WheelCollider::OnDisable() {
    hit.reset();
    angularVelocity = 0;
    standing.Release();
}

void WheelCollider::Locate(const engine::SceneObject& car) {
    mount = engine::Vec3(0);
    // Goes from the inside out, applying scale, turn and offset at each level, and stops before
    // `car`, whose own transform stays out of the result.
    for (const engine::SceneObject* part = &Object(); part && part != &car; part = part->Parent()) {
        mount = part->local.position + part->local.rotation * (part->local.scale * mount);
    }
    camber = glm::degrees(glm::roll(Object().local.rotation));
}

void WheelCollider::RecordPose() {
    previous = current;
    // Wrapped before the new turn is derived from it, so both poses shift together and the blend
    // never sees a jump, while the angle stays small enough to keep its precision.
    previous.turn = std::remainder(previous.turn, 2 * engine::kPi);
    current = {std::min(rise, kHighestRise), steerAngle,
               previous.turn + angularVelocity * engine::kPhysicsStep};
}

}  // namespace Korvex
