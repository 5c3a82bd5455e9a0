/*
 * Rewrites the contact points of a Bullet manifold in place, and condenses manifolds into `Touch`
 * records. Both jobs reach the components through the `Proxy` behind each object's user pointer.
 * They share Bullet's convention that a normal points from the second object towards the first, so
 * whatever is reported to the second is negated. Touches report the normals and positions that the
 * manifold holds at that moment, corrected or not.
 */
#include "engine/physics/bullet/contacts.h"

#include "engine/physics/bullet/convert.h"
#include "engine/physics/bullet/proxy.h"

namespace engine {
namespace {

// Metres between two surfaces that still count as a touch. Overlapping surfaces have a negative
// distance.
constexpr float kTouchingGap = 0.02f;
/// The upward part of a normal, below which the surface is a wall.
constexpr float kFlattestWall = 0.7f;
// How far a box can have sunk into a face that it met from the front.
constexpr float kDeepestInWall = kLongestStride + 0.05f;
constexpr float kDeepestInFloor = 0.12f;

/// A box that slides along a mesh meets each next triangle edge on, and would be stopped by it. Such a box is
/// barely through the triangle's plane, unlike one that has hit a real edge.
void UseFaceNormal(btManifoldPoint& point, const btCollisionObject& object, const Proxy& mesh) {
    // Three indices make a triangle, so triangle 4 takes indices 12 to 14.
    const auto corner = [&](int i) { return mesh.corners[mesh.indices[3 * point.m_index1 + i]]; };
    const Proxy& proxy = Proxy::Of(object);
    const btTransform& pose = object.getWorldTransform();

    btVector3 normal = ToBullet(Direction(glm::cross(corner(1) - corner(0), corner(2) - corner(0))));
    // The signed distance of the box's centre from the triangle's plane. Flipping a negative one
    // turns the normal to the box's side, whichever way the triangle is wound.
    const float height = normal.dot(pose * proxy.boxOffset - ToBullet(corner(0)));
    if (height < 0) normal = -normal;
    // The box's half thickness along the normal, which is first turned into the box's own axes.
    // Less the height, it gives the depth: with a reach of 0.5 over a floor, a centre 0.45 up is
    // 0.05 deep and takes the face's normal, while one 0.3 up is 0.2 deep and keeps Bullet's.
    const float reach = (normal * pose.getBasis()).absolute().dot(proxy.box->getHalfExtentsWithMargin());
    if (reach - std::abs(height) > (normal.y() < kFlattestWall ? kDeepestInWall : kDeepestInFloor)) return;

    // Needs the old normal, so it precedes the overwrite. Normals 60 degrees apart halve a depth
    // of 0.1 to 0.05.
    point.m_distance1 *= std::max(0.0f, normal.dot(point.m_normalWorldOnB));
    point.m_normalWorldOnB = normal;
}

bool WantsLevel(const btCollisionObject& object) {
    const RigidBody* body = Proxy::Of(object).body;
    return body && body->levelImpacts;
}

void Level(btManifoldPoint& point, const btCollisionObject& a, const btCollisionObject& b) {
    // Floors and ceilings stay as they are. What passes has a horizontal part of at least 0.71, so
    // the normal can be made unit length again: (0.8, 0.6, 0) becomes (1, 0, 0).
    if (std::abs(point.m_normalWorldOnB.y()) >= kFlattestWall) return;
    point.m_normalWorldOnB.setY(0);
    point.m_normalWorldOnB.normalize();
    // With the point at the height of the centre of mass, a level push has no lever arm to pitch
    // or roll the body.
    if (WantsLevel(a)) point.m_positionWorldOnA.setY(a.getWorldTransform().getOrigin().y());
    if (WantsLevel(b)) point.m_positionWorldOnB.setY(b.getWorldTransform().getOrigin().y());
}

Vec3 VelocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body ? FromBullet(body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()))
                : Vec3(0);
}

void Note(const btCollisionObject& own, const btCollisionObject& other, const btVector3& point, Vec3 normal,
          std::vector<Touch>& touches) {
    RigidBody* body = Proxy::Of(own).body;
    if (!body) return;

    // Relative velocity split along the normal: (3, -4, 0) against an upward normal closes at 4
    // and slides at 3. Shapes that are moving apart get a speed of 0.
    const Vec3 velocity = VelocityAt(own, point) - VelocityAt(other, point);
    const float parting = glm::dot(velocity, normal);
    const Collision collision{Proxy::Of(other).collider, FromBullet(point), normal, std::max(0.0f, -parting),
                              glm::length(velocity - parting * normal)};
    // One entry for each pair of body and collider, even over several points and manifolds. The
    // first stays when speeds are equal.
    const auto known = std::ranges::find_if(touches, [&](const Touch& touch) {
        return touch.body.Get() == body && touch.collision.other == collision.other;
    });
    if (known == touches.end()) {
        touches.push_back({body, collision});
    } else if (collision.speed > known->collision.speed) {
        known->collision = collision;
    }
}

}  // namespace

void SmoothContacts(btPersistentManifold& manifold) {
    // Bullet puts a mesh second.
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    // Triggers push nothing, so their contacts need no correction. `NoteTouches` has no such test
    // and does record them.
    if (!a.hasContactResponse() || !b.hasContactResponse()) return;

    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        btManifoldPoint& point = manifold.getContactPoint(i);
        if (b.getCollisionShape()->isConcave()) UseFaceNormal(point, a, Proxy::Of(b));
        // Follows the face normal, which would otherwise overwrite the levelled one.
        if (WantsLevel(a) || WantsLevel(b)) Level(point, a, b);
    }
}

void NoteTouches(const btPersistentManifold& manifold, std::vector<Touch>& touches) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() > kTouchingGap) continue;
        const Vec3 normal = FromBullet(point.m_normalWorldOnB);
        Note(*manifold.getBody0(), *manifold.getBody1(), point.m_positionWorldOnA, normal, touches);
        Note(*manifold.getBody1(), *manifold.getBody0(), point.m_positionWorldOnB, -normal, touches);
    }
}

}  // namespace engine
