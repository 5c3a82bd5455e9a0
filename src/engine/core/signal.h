#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

/// An event with any number of listeners, each of which dies with its owner.
///
/// A listener may do anything to the signal, even destroy it. One that is removed during an emission is not
/// called any more; one that is added hears the next emission.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Clear(); }

    void Connect(const Referable& owner, std::function<void(Args...)> callback) {
        Disconnect(nullptr);  // Those whose owners have gone.
        listeners.push_back(std::make_shared<Listener>(Listener{&owner, std::move(callback)}));
    }

    /// Removes the listeners of one owner.
    void Disconnect(const Referable* owner) {
        for (const auto& listener : listeners) {
            if (listener->owner.Get() == owner) listener->owner = {};
        }
        std::erase_if(listeners, [](const auto& listener) { return !listener->owner; });
    }

    void Clear() {
        for (const auto& listener : listeners) listener->owner = {};
        listeners.clear();
    }

    void Emit(Args... args) const {
        const auto snapshot = listeners;
        for (const auto& listener : snapshot) {
            if (listener->owner) listener->callback(args...);
        }
    }

private:
    struct Listener {
        Ref<const Referable> owner;
        std::function<void(Args...)> callback;
    };

    std::vector<std::shared_ptr<Listener>> listeners;
};

}  // namespace engine
