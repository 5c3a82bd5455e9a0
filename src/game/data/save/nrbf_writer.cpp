/*
 * Builds the stream from front to back in one string: the constructor writes the header and the
 * library, later calls append records, and `Finish` closes it. The first instance of a class
 * carries the full description, and later ones give only the id of that instance, which
 * `described` keeps by class name. Nothing is patched afterwards, so counts must be known before
 * the values are written.
 */
#include "game/data/save/nrbf_writer.h"

#include <utility>

namespace game::nrbf {
namespace {

constexpr ObjectId kNoCallHeaders = -1;

}  // namespace

Writer::Writer(ObjectId root, ObjectId library, std::string_view libraryName) : library(library) {
    Write(RecordType::Header);
    for (const std::int32_t value : {root, kNoCallHeaders, kMajorVersion, kMinorVersion}) Write(value);
    Write(RecordType::Library);
    Write(library);
    WriteText(libraryName);
}

void Writer::BeginInstance(ObjectId id, const Type& type, std::span<const MemberDeclaration> members) {
    // Only the class name is compared. `members` is ignored from the second time on, so the values
    // must follow the order first declared.
    if (const auto [first, isNew] = described.try_emplace(type.className, id); !isNew) {
        Write(RecordType::ClassWithId);
        Write(id);
        Write(first->second);
        return;
    }
    const bool ofSystem = type.kind == BinaryType::SystemClass;
    Write(ofSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Write(id);
    WriteText(type.className);
    Write(static_cast<std::int32_t>(members.size()));
    // Three loops, because the format wants all names, then all kinds, then the details of those
    // kinds that have any.
    for (const auto& member : members) WriteText(member.name);
    for (const auto& member : members) Write(member.type.kind);
    for (const auto& member : members) WriteTypeDetails(member.type);
    if (!ofSystem) Write(library);
}

void Writer::BeginArray(ObjectId id, const Type& itemType, std::size_t count) {
    constexpr std::int32_t kRank = 1;
    Write(RecordType::Array);
    Write(id);
    Write(ArrayShape::Single);
    Write(kRank);
    Write(static_cast<std::int32_t>(count));
    Write(itemType.kind);
    WriteTypeDetails(itemType);
}

void Writer::WriteString(ObjectId id, std::string_view text) {
    Write(RecordType::String);
    Write(id);
    WriteText(text);
}

void Writer::WriteReference(ObjectId id) {
    Write(RecordType::Reference);
    Write(id);
}

std::string Writer::Finish() && {
    Write(RecordType::End);
    return std::move(bytes);
}

void Writer::WriteText(std::string_view text) {
    std::size_t length = text.size();
    for (; length >= kLengthContinues; length >>= kLengthBitsPerByte) {
        // The cast keeps the low eight bits. A length of 300 is written as 172, which is 44 plus
        // the continuation bit, and then 2.
        Write(static_cast<std::uint8_t>(length | kLengthContinues));
    }
    Write(static_cast<std::uint8_t>(length));
    bytes += text;
}

void Writer::WriteTypeDetails(const Type& type) {
    if (type.kind == BinaryType::Primitive) Write(type.primitive);
    if (type.kind == BinaryType::SystemClass || type.kind == BinaryType::Class) WriteText(type.className);
    if (type.kind == BinaryType::Class) Write(library);
}

}  // namespace game::nrbf
