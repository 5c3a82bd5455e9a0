#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace engine {

/// Something that a `Ref` can point to, and that can own listeners. Main loop only.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() = default;

private:
    template <class>
    friend class Ref;

    std::shared_ptr<const void> lifetime = std::make_shared<char>();
};

/// A weak reference: it reads as empty once its target is gone. Keep one of these, never a raw pointer, past
/// the end of a frame or across a `co_await`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target(target) {
        if (target) lifetime = static_cast<const Referable*>(target)->lifetime;
    }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return lifetime.expired() ? nullptr : target; }
    explicit operator bool() const { return Get() != nullptr; }

    /// Throws `std::logic_error` when empty, which costs the caller its step but not the game its life.
    T& operator*() const {
        if (!*this) throw std::logic_error("an empty reference was followed");
        return *target;
    }
    T* operator->() const { return &**this; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* target = nullptr;
    std::weak_ptr<const void> lifetime;
};

}  // namespace engine
