/*
 * Finds the nearest collider along a ray. The broadphase offers whatever overlaps the ray's
 * bounds, in no order of distance, and `NearestHit` tests each candidate exactly. Every hit
 * shortens `reach`, so a later candidate counts only if it is no farther away. Poses are those
 * that the proxies last gave to Bullet.
 */
#include "engine/physics/bullet/raycast.h"

#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxy.h"

namespace engine {
namespace {

class NearestHit : public btBroadphaseAabbCallback {
public:
    explicit NearestHit(const Ray& ray) : ray(ray), reach(ray.range) {}

    bool process(const btBroadphaseProxy* candidate) override {
        auto& object = *static_cast<btCollisionObject*>(candidate->m_clientObject);
        const Proxy& proxy = Proxy::Of(object);
        if (!Accepts(proxy)) return true;
        // A body without a box has no collider and was already refused, so what has no box here is
        // a mesh.
        if (proxy.box) {
            TryBox(object, proxy);
        } else {
            TryMesh(object, proxy);
        }
        return true;
    }

    std::optional<RaycastHit> hit;

private:
    bool Accepts(const Proxy& proxy) const {
        if (!proxy.collider || proxy.collider->isTrigger) return false;
        if (proxy.body && proxy.body == ray.ignored) return false;
        // Layer 3 needs bit 3 of the mask, which is 8. The remainder keeps the shift below 32 for
        // a layer set out of range in code.
        return (ray.layerMask >> (static_cast<unsigned>(proxy.collider->layer) % kLayerCount) & 1U) != 0;
    }

    /// Bullet's own test is iterative, and on a box the size of a field it is out by enough to shake a car.
    void TryBox(const btCollisionObject& object, const Proxy& proxy) {
        const btTransform& pose = object.getWorldTransform();
        // Moves the ray into the box's own axes with the box centred on 0, so each pair of faces
        // lies at plus and minus `half`.
        const Vec3 origin = FromBullet(pose.invXform(ToBullet(ray.origin)) - proxy.boxOffset);
        const Vec3 direction = FromBullet(ToBullet(ray.direction) * pose.getBasis());
        const Vec3 half = FromBullet(proxy.box->getHalfExtentsWithMargin());

        // The stretch of the ray that is inside every pair of faces so far. From z = -5 along +z,
        // a box with half size 1 is entered at 4 and left at 6; with a reach of 3 the exit becomes
        // 3, before the entry, and the box is missed.
        float entry = 0;
        float exit = reach;
        std::optional<Vec3> normal;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to these faces would divide by zero. It either misses the box or is
            // not limited by this axis.
            if (direction[axis] == 0) {
                if (std::abs(origin[axis]) > half[axis]) return;
                continue;
            }
            // The face that the ray meets first looks against its direction.
            const float side = std::copysign(1.0f, -direction[axis]);
            exit = std::min(exit, (-side * half[axis] - origin[axis]) / direction[axis]);
            const float near = (side * half[axis] - origin[axis]) / direction[axis];
            // Since `entry` starts at 0, faces behind the origin set no normal. A ray that starts
            // inside the box therefore finds none and does not hit it.
            if (near < entry) continue;
            entry = near;
            normal = side * FromBullet(pose.getBasis().getColumn(axis));
        }
        if (normal && entry <= exit) Keep(proxy, entry, *normal);
    }

    void TryMesh(btCollisionObject& object, const Proxy& proxy) {
        const Quat unturned{1, 0, 0, 0};
        const btTransform from = ToBullet(ray.origin, unturned);
        // The ray ends at `reach`, not at its full range, so the hit fraction is one of `reach`:
        // 0.5 of 10 is a distance of 5.
        const btTransform to = ToBullet(ray.origin + ray.direction * reach, unturned);
        btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(),
                                        object.getWorldTransform(), result);
        if (result.hasHit())
            Keep(proxy, reach * result.m_closestHitFraction, FromBullet(result.m_hitNormalWorld));
    }

    void Keep(const Proxy& proxy, float distance, Vec3 normal) {
        reach = distance;
        hit = {proxy.collider, ray.origin + ray.direction * distance, normal, distance};
    }

    const Ray& ray;
    float reach;
};

}  // namespace

std::optional<RaycastHit> CastRay(btBroadphaseInterface& broadphase, const Ray& ray) {
    const Vec3 end = ray.origin + ray.direction * ray.range;
    NearestHit nearest(ray);
    // The direction may be negative on some axes, so the corners are sorted for each axis.
    broadphase.aabbTest(ToBullet(glm::min(ray.origin, end)), ToBullet(glm::max(ray.origin, end)), nearest);
    return nearest.hit;
}

}  // namespace engine
