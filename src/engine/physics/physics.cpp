/*
 * Runs the physics step for the enabled bodies and tells their listeners what they touched.
 * `BeginStep` puts the objects at their true poses, `Advance` simulates and reports, and
 * `Interpolate` shows a blend of the last two poses for a frame.
 */
#include "engine/physics/physics.h"

#include "engine/physics/bullet/bullet_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

Physics::Physics() : world(std::make_unique<BulletWorld>()) {}

Physics::~Physics() = default;

std::optional<RaycastHit> Physics::Raycast(const Ray& ray) { return world->Raycast(ray); }

void Physics::BeginStep() {
    for (RigidBody* body : bodies) body->ShowTruePose();
}

void Physics::Advance(Faults& faults) {
    // Nothing is simulated without bodies, but colliders may have changed, and rays must still see
    // that.
    if (bodies.empty()) return world->MarkStale();

    // Takes in moves made since the step began, before the world reads the bodies' poses.
    for (RigidBody* body : bodies) body->Depart();
    const std::vector<Touch> touches = world->Advance();

    std::vector<bool> isNew;
    isNew.reserve(touches.size());
    for (const Touch& touch : touches) {
        // Compares with the last step's contacts, so it must run before `touching` is cleared
        // below.
        isNew.push_back(std::ranges::count(touch.body->touching, touch.collision.other) == 0);
    }
    for (RigidBody* body : bodies) {
        body->Show(body->current);
        body->touching.clear();
    }
    for (const Touch& touch : touches) touch.body->touching.push_back(touch.collision.other);
    // Comes after all bodies are shown and their lists rebuilt. Listeners may remove bodies, so
    // this loop runs over the local touches and not over `bodies`.
    for (std::size_t i = 0; i < touches.size(); ++i) faults.Guard([&] { Report(touches[i], isNew[i]); });
}

void Physics::Interpolate(float blend) {
    for (RigidBody* body : bodies) body->ShowBlend(blend);
}

void Physics::Report(const Touch& touch, bool isNew) {
    RigidBody* body = touch.body.Get();
    Collider* other = touch.collision.other.Get();
    // An earlier listener may have switched either off.
    if (!body || !body->IsRunning() || !other || !other->IsRunning()) return;

    if (!other->isTrigger) {
        (isNew ? body->onCollisionEnter : body->onCollisionStay).Emit(touch.collision);
    } else if (isNew) {
        // A trigger that was already touched in the last step reports nothing.
        body->onTriggerEnter.Emit(*other);
    }
}

void Physics::Add(Collider& collider) { world->Add(collider); }

void Physics::Add(RigidBody& body) {
    bodies.push_back(&body);
    world->Add(body);
}

void Physics::Remove(const Collider& collider) {
    world->Remove(collider);
    for (RigidBody* body : bodies) {
        // Once forgotten, the collider counts as new if it is enabled again and touched.
        std::erase_if(body->touching, [&](const Ref<Collider>& other) { return other.Get() == &collider; });
    }
}

void Physics::Remove(const RigidBody& body) {
    std::erase(bodies, &body);
    world->Remove(body);
}

}  // namespace engine
