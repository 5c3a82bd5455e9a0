#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/data/save/nrbf_format.h"

namespace game::nrbf {

/// A declared type. `primitive` counts for `BinaryType::Primitive`, `className` for the two kinds of class.
struct Type {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive{};
    std::string className{};
};

struct MemberDeclaration {
    std::string_view name;
    Type type;
};

/// Appends records to a stream whose classes belong to the system or to one library. The caller numbers the
/// objects, and follows the beginning of an instance or array with exactly its values.
class Writer {
public:
    Writer(ObjectId root, ObjectId library, std::string_view libraryName);

    /// Describes the class the first time, and points back to that description afterwards.
    void BeginInstance(ObjectId id, const Type& type, std::span<const MemberDeclaration> members);
    void BeginArray(ObjectId id, const Type& itemType, std::size_t count);
    void WriteString(ObjectId id, std::string_view text);
    void WriteReference(ObjectId id);

    /// A bare primitive, or one of the format's codes.
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void Write(T value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

    /// Adds the end record and gives up the stream.
    std::string Finish() &&;

private:
    void WriteText(std::string_view text);
    void WriteTypeDetails(const Type& type);

    ObjectId library;
    std::map<std::string, ObjectId, std::less<>> described;
    std::string bytes;
};

}  // namespace game::nrbf
