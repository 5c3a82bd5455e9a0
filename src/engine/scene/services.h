#pragma once

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.h"

namespace engine {

/// What the application lends to components (input, sound, preferences), by type. Every service must outlive
/// the world that it is lent to.
class Services {
public:
    template <class... T>
    void Provide(T&... services) {
        (byType.insert_or_assign(typeid(T), &services), ...);
    }

    template <class T>
    T& Get() const {
        const auto found = byType.find(typeid(T));
        if (found == byType.end()) throw std::logic_error("no service provides " + BareTypeName(typeid(T)));
        return *static_cast<T*>(found->second);
    }

private:
    std::unordered_map<std::type_index, void*> byType;
};

}  // namespace engine
