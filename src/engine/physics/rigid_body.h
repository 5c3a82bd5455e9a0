#pragma once

#include <optional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace engine {

/// A body's touch with something solid.
struct Collision {
    Ref<Collider> other;
    Vec3 point{0};
    Vec3 normal{0};        ///< Away from `other`.
    float speed = 0;       ///< m/s at which the two closed along the normal.
    float slideSpeed = 0;  ///< m/s across it.
};

/// Lets gravity, forces and collisions move its object. Its shape is the `BoxCollider` on the same object.
///
/// In physics steps the object is where the body truly is; in frames it is between its last two poses. To
/// move the body, move the object, at any time. Disabling the body stops it. Vectors are in world space.
///
/// Fields: `mass`, `centerOfMass`.
class RigidBody : public Component {
public:
    /// Both act for one physics step.
    void AddForce(Vec3 newtons) { force += newtons; }
    void AddTorque(Vec3 newtonMetres) { torque += newtonMetres; }
    void AddForceAtPosition(Vec3 newtons, Vec3 position);

    /// Moves the object without a frame on the way there. The velocities stay.
    void Teleport(Vec3 position, Quat rotation);

    Vec3 WorldCenterOfMass() const;
    Vec3 PointVelocity(Vec3 position) const;

    float mass = 1;        ///< kg.
    Vec3 centerOfMass{0};  ///< From the object's origin, along its axes.
    /// Moments of inertia per kg (m²) about the object's axes. Without them, those of its box.
    std::optional<Vec3> unitInertia;
    /// Walls push level, at the height of the centre of mass, so they neither lift nor overturn the body.
    bool levelImpacts = false;

    Vec3 velocity{0};         ///< Of the centre of mass.
    Vec3 angularVelocity{0};  ///< rad/s.

    // Emitted once a physics step has moved everything, so a listener may do as it likes.
    Signal<Collider&> onTriggerEnter;
    Signal<const Collision&> onCollisionEnter;
    Signal<const Collision&> onCollisionStay;  ///< In each further step of a touch.

protected:
    void Load(SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyProxy;
    friend class Physics;

    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    /// Takes the object's pose if someone else has moved it, and says whether they have.
    bool AdoptMove();
    void Show(const Pose& pose);
    void ShowTruePose();
    void ShowBlend(float blend);
    /// Before a step is simulated.
    void Depart();

    Pose previous;
    Pose current;
    Transform shown;  ///< What this body last left in the object's transform.
    Vec3 force{0};
    Vec3 torque{0};
    std::vector<Ref<Collider>> touching;  ///< In the last step.
};

}  // namespace engine
