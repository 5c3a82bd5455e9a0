#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/rigid_body.h"
#include "engine/scene/simulation.h"

namespace engine {

class BulletWorld;
struct Touch;

inline constexpr float kGravity = 9.81f;  ///< m/s².
inline constexpr std::uint32_t kAllLayers = ~0U;

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  ///< Of unit length.
    float range = 1;
    std::uint32_t layerMask = kAllLayers;
    const RigidBody* ignored = nullptr;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};  ///< On the ray's side.
    float distance = 0;
};

/// The service that simulates every running `RigidBody` and `Collider`. The same steps give the same result.
/// Fast bodies move in shorter strides, so up to 200 m/s they pass through no wall and miss no trigger.
class Physics final : public Simulation {
public:
    Physics();
    ~Physics() override;

    /// The nearest hit. A ray passes through triggers, and out of a box that it starts in.
    std::optional<RaycastHit> Raycast(const Ray& ray);

    void BeginStep() override;
    void Advance(Faults& faults) override;
    void Interpolate(float blend) override;

private:
    friend class Collider;
    friend class RigidBody;

    void Add(Collider& collider);
    void Add(RigidBody& body);
    void Remove(const Collider& collider);
    void Remove(const RigidBody& body);
    static void Report(const Touch& touch, bool isNew);

    std::vector<RigidBody*> bodies;
    std::unique_ptr<BulletWorld> world;
};

}  // namespace engine
