#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/core/field_reader.h"

namespace engine {

/// The node's number, which must lie within `low`..`high`.
template <class T>
T NumberWithin(const DataNode& node, T low, T high) {
    const T value = node.As<T>();
    if (value < low || value > high) node.Fail(fmt::format("{} is not within {} to {}", value, low, high));
    return value;
}

/// Reads a number that must lie within `low`..`high`; `out` keeps its default when the field is absent.
template <class T>
void ReadWithin(FieldReader& fields, std::string_view name, T& out, std::type_identity_t<T> low,
                std::type_identity_t<T> high) {
    if (const DataNode* field = fields.Take(name)) out = NumberWithin(*field, low, high);
}

inline void ReadDecibels(FieldReader& fields, std::string_view name, float& out) {
    ReadWithin(fields, name, out, -60, 24);
}

}  // namespace engine
