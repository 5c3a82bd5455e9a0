#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/color.h"
#include "engine/core/data_node.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// A shader and the values of its properties, whose names begin with an underscore. docs/rendering.md
/// lists the shaders. Only opaque materials write depth.
struct Material {
    enum class Blend { Opaque, Alpha, Additive };
    using Property = std::variant<float, Vec4, Color, TexturePtr>;

    void Set(std::string_view name, Property value) {
        properties.insert_or_assign(std::string(name), std::move(value));
    }

    /// `fallback` when the property is not set, or is of another type.
    template <class T>
    T Get(std::string_view name, T fallback = {}) const {
        const auto found = properties.find(name);
        const T* value = found == properties.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    std::string shader = "surface";
    Blend blend = Blend::Opaque;
    bool doubleSided = false;
    int order = 0;  ///< Lower ones are drawn first, among the opaque and among the blended.
    std::map<std::string, Property, std::less<>> properties;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A new material from {shader, blend, doubleSided, order, _Name: a number, a "#colour" or four numbers}.
void Decode(const DataNode& node, MaterialPtr& out);

}  // namespace engine
