/*
 * Keeps the scene tree's ownership, its activity and its transforms in step. Subtrees change hands
 * through `Release` and `Adopt`, as whole `unique_ptr`s. An object is active when it and
 * everything above it are switched on, up to an object marked as a scene. Whatever may alter that
 * calls `RefreshActive`, which first settles the flags of the subtree and then has the affected
 * components reconcile.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {
namespace {

/// Leaves the list whole before the item's destructor can look at it.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T& item) {
    // The item must be in the list. The search runs backwards because `Clear` takes the last one
    // each time, and `base()` lies one past the match, hence the `std::prev`.
    const auto place = std::ranges::find(list | std::views::reverse, &item, &std::unique_ptr<T>::get);
    std::unique_ptr<T> taken = std::move(*place);
    list.erase(std::prev(place.base()));
    return taken;
}

}  // namespace

std::string SceneObject::Path() const { return Parent() ? Parent()->Path() + "/" + name : name; }

void SceneObject::SetActive(bool value) {
    activeSelf = value;
    RefreshActive();
}

void SceneObject::Destroy() { world.doomedObjects.emplace_back(this); }

void SceneObject::KeepAcrossScenes() { SetParent(*world.persistent); }

void SceneObject::SetParent(SceneObject& newParent) {
    if (!parent) return;  // It is being destroyed.
    // An object counts as within itself, so this also refuses to make it its own parent.
    if (newParent.IsWithin(*this)) throw std::logic_error("'" + Path() + "' cannot be placed under itself");
    // `Release` leaves the active flags as they were, so a move between two active parents changes
    // none and no component is reconciled.
    newParent.Adopt(parent->Release(*this));
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

SceneObject& SceneObject::AddChild(std::string childName) {
    return Adopt(std::make_unique<SceneObject>(world, std::move(childName)));
}

bool SceneObject::MatchesPath(std::string_view path) const {
    // Splits at the last slash and works upwards. For "Car/Wheel", an object at "Car/Left/Wheel"
    // matches by its own name, then "Left" fails and "Car" succeeds.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return name == path;
    if (name != path.substr(slash + 1)) return false;

    for (const SceneObject* above = Parent(); above; above = above->Parent()) {
        if (above->MatchesPath(path.substr(0, slash))) return true;
    }
    return false;
}

Component& SceneObject::Add(std::unique_ptr<Component> component) {
    Component& added = *components.emplace_back(std::move(component));
    added.object = this;
    added.Reconcile();
    return added;
}

void SceneObject::ReportVisibility(bool isVisible) {
    const auto step = isVisible ? &Component::OnBecameVisible : &Component::OnBecameInvisible;
    // NOLINTNEXTLINE(modernize-loop-convert): the steps may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->running) components[i]->Run(step);
    }
}

Mat4 SceneObject::WorldMatrix() const {
    return Parent() ? Parent()->WorldMatrix() * local.Matrix() : local.Matrix();
}

Quat SceneObject::Rotation() const {
    return Parent() ? Parent()->Rotation() * local.rotation : local.rotation;
}

void SceneObject::SetPosition(Vec3 position) {
    // The 1 makes the parent's translation count: under an unrotated, unscaled parent at x = 10, a
    // position of x = 12 becomes a local 2.
    local.position = Parent() ? Vec3(glm::inverse(Parent()->WorldMatrix()) * Vec4(position, 1)) : position;
}

void SceneObject::SetRotation(Quat rotation) {
    // Normalizing keeps rounding errors from building up when a rotation is read, changed and set
    // again repeatedly.
    local.rotation = glm::normalize(Parent() ? glm::inverse(Parent()->Rotation()) * rotation : rotation);
}

void SceneObject::BecomeScene() {
    isScene = true;
    RefreshActive();
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *children.emplace_back(std::move(child));
    // The parent has to be set before the refresh, which derives the child's activity from it.
    adopted.parent = this;
    adopted.RefreshActive();
    return adopted;
}

std::unique_ptr<SceneObject> SceneObject::Release(const SceneObject& child) {
    std::unique_ptr<SceneObject> released = TakeOut(children, child);
    released->parent = nullptr;
    return released;
}

void SceneObject::Erase(const Component& component) { TakeOut(components, component); }

void SceneObject::Clear() {
    while (!children.empty()) TakeOut(children, *children.back());
    while (!components.empty()) TakeOut(components, *components.back());
}

void SceneObject::RefreshActive() {
    // The whole subtree changes before any step runs, so that steps see a consistent tree and may alter it.
    std::vector<Component*> affected;
    PropagateActive(affected);
    for (Component* component : affected) component->Reconcile();
}

void SceneObject::PropagateActive(std::vector<Component*>& affected) {
    // Without a parent, only a scene can be active, so a tree that is still being built stays
    // inactive until it is adopted.
    const bool shouldBeActive = activeSelf && (parent ? parent->active : isScene);
    // The flags below depend on this one, so if it stays the same, the subtree needs no visit.
    // Switching on a child of an inactive parent ends here.
    if (shouldBeActive == active) return;

    active = shouldBeActive;
    for (const auto& component : components) affected.push_back(component.get());
    for (const auto& child : children) child->PropagateActive(affected);
}

}  // namespace engine
