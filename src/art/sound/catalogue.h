#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/field_reader.h"

namespace art {

/// Things that a score defines in one place and names in another.
template <class T>
class Catalogue {
public:
    /// `kind` is what a complaint calls one of them.
    explicit Catalogue(std::string_view kind) : kind(kind) {}

    /// Adds `parse(value)` for each entry of the map in `field`, if there is one.
    template <class Parse>
    void Read(engine::FieldReader& fields, std::string_view field, Parse parse) {
        const engine::DataNode* map = fields.Take(field);
        if (!map) return;
        for (const engine::DataEntry& entry : map->Entries()) {
            if (!items.emplace(entry.Name(), parse(entry.value)).second) {
                entry.key.Fail(fmt::format("there is already a {} called '{}'", kind, entry.Name()));
            }
        }
    }

    /// Fails at `place` when nothing has that name.
    const T& Get(std::string_view name, const engine::DataNode& place) const {
        const auto found = items.find(name);
        if (found == items.end()) place.Fail(fmt::format("there is no {} called '{}'", kind, name));
        return found->second;
    }

private:
    std::string kind;
    std::map<std::string, T, std::less<>> items;
};

}  // namespace art
