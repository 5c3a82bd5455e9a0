/*
 * Walks a world once, collecting the drawings of running components on active objects, along with
 * the first running light, environment and mirror. Defaults stand in for a missing light or
 * environment.
 */
#include "engine/render/stage.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

template <class T>
void KeepFirst(const T*& first, const Component& candidate) {
    // The exact type is required, so a derived class isn't taken, and the static cast is valid.
    if (!first && typeid(candidate) == typeid(T)) first = static_cast<const T*>(&candidate);
}

}  // namespace

Stage::Stage(const World& world) {
    const Light* sun = nullptr;
    const Environment* environment = nullptr;
    world.ForEach([&](const SceneObject& object) {
        if (!object.IsActive()) return;
        for (Component& component : object.Components()) {
            if (!component.IsRunning()) continue;
            if (auto* drawable = dynamic_cast<Drawable*>(&component)) {
                items.push_back({drawable, drawable->Describe()});
            }
            KeepFirst(sun, component);
            KeepFirst(environment, component);
            KeepFirst(mirror, component);
        }
    });

    if (environment) atmosphere = environment->atmosphere;
    if (sun) {
        // The light shines along its object's forward axis, so the way to the sun is the reverse.
        towardsSun = sun->Object().Rotation() * -kForward;
        sunlight = sun->radiance;
    }
}

}  // namespace engine
