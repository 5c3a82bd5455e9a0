#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/save/nrbf_format.h"

namespace game::nrbf {

struct Null {};
/// A primitive of a type that no saved field has.
struct OtherPrimitive {};
struct Reference {
    ObjectId id = 0;
};
/// A member or an item. Texts, arrays and instances are always references, wherever they were written.
using Value = std::variant<Null, bool, std::int32_t, float, OtherPrimitive, Reference>;

struct Class {
    struct Member {
        std::string_view name;
        std::optional<PrimitiveType> primitive;  ///< Set when the value is written bare, not as a record.
    };

    std::string_view name;
    std::vector<Member> members;
};

struct Instance {
    std::shared_ptr<const Class> type;
    std::vector<Value> values;  ///< One for each member.

    /// `Null` when the class has no such member.
    Value Member(std::string_view name) const;
};

using Array = std::vector<Value>;
using Object = std::variant<std::string_view, Array, Instance>;

/// Every object of a stream. Its texts point into the stream's bytes. It may have cycles.
struct Graph {
    Reference root;
    std::map<ObjectId, Object> objects;

    /// Null when the value is anything else than a reference to a `T`.
    template <class T>
    const T* Find(const Value& value) const {
        const auto* reference = std::get_if<Reference>(&value);
        const auto found = reference ? objects.find(reference->id) : objects.end();
        return found == objects.end() ? nullptr : std::get_if<T>(&found->second);
    }
};

/// What the reader has to know about the classes that it may meet.
struct Schema {
    bool (*allows)(std::string_view className);
    /// Asked only when a stream describes a class without its members' types.
    std::optional<PrimitiveType> (*primitiveOf)(std::string_view className, std::string_view member);
};

/// Reads up to the end record and ignores what follows. The bytes may be hostile: counts, lengths and nesting
/// are bounded. Throws `SaveGameError`.
Graph ReadGraph(std::string_view bytes, const Schema& schema);

}  // namespace game::nrbf
