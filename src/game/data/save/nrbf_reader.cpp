/*
 * Parses a byte stream into a flat map of objects keyed by id. `Read` takes the header and then
 * one top-level record after another until the end record. Contents are read recursively, and an
 * object nested in another goes into the same map, leaving a reference in its place. References
 * may point forward, so they are collected on the way and checked only at the end. The methods
 * share one cursor, `position`, so the order of their takes is the layout of the format and cannot
 * be changed. A failure throws, so no partial graph gets out.
 */
#include "game/data/save/nrbf_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/data/save/save_game_error.h"

namespace game::nrbf {
namespace {

// Bounds the recursion from `ReadObject` through `ReadValues` and back, and with it the use of the
// stack.
constexpr int kMaxDepth = 16;
constexpr std::size_t kMaxMembers = 256;
constexpr std::size_t kMaxRank = 32;
constexpr std::size_t kMaxTextBytes = 16'384;
/// Over the whole stream, because five bytes can stand for any number of nulls.
constexpr std::size_t kMaxValues = 200'000;
// Five groups of seven bits, so a length takes at most five bytes.
constexpr unsigned kMaxLengthBits = 35;
constexpr std::size_t kLongestQuotedName = 80;

/// A class name from the stream, made fit for a line of the log.
std::string Printable(std::string_view name) {
    // Bytes above 127 are replaced whether `char` is signed, where they are negative, or unsigned,
    // where they lie above '~'.
    std::string text(name.substr(0, kLongestQuotedName));
    std::ranges::replace_if(
        text, [](char c) { return c < ' ' || c > '~'; }, '?');
    return text;
}

class Reader {
public:
    Reader(std::string_view bytes, const Schema& schema) : bytes(bytes), schema(schema) {}

    Graph Read() && {
        ReadHeader();
        for (RecordType type = NextRecord(); type != RecordType::End; type = NextRecord()) {
            ReadObject(type, 0);
        }
        // The root's id is among these, since `ReadHeader` takes it with `TakeReference`.
        for (const ObjectId id : referenced) {
            if (!graph.objects.contains(id)) Fail(fmt::format("object {} is missing", id));
        }
        return std::move(graph);
    }

private:
    [[noreturn]] void Fail(std::string_view why) const {
        throw SaveGameError(fmt::format("{} (at byte {})", why, position));
    }

    std::string_view TakeBytes(std::size_t count) {
        // `position` never passes the end, so the subtraction cannot wrap, whereas `position +
        // count` could overflow with a huge count.
        if (count > bytes.size() - position) Fail("the data ends too early");
        position += count;
        return bytes.substr(position - count, count);
    }

    template <class T>
    T Take() {
        T value{};
        // Copied rather than cast, because a number may lie at any address. An enum taken this way
        // can hold a value that it does not name, so its users have to handle unknown ones.
        std::memcpy(&value, TakeBytes(sizeof value).data(), sizeof value);
        return value;
    }

    std::size_t TakeCount(std::size_t most) {
        // Taken as unsigned, so that a negative count becomes a huge one and fails the same check.
        const auto count = Take<std::uint32_t>();
        if (count > most) Fail("a count is too large");
        return count;
    }

    std::string_view TakeText() {
        // The bytes 172 and 2 give 300: 172 leaves 44 and says that more follows, and 2 is shifted
        // by seven bits to 256. The sum needs 64 bits, because a fifth group reaches beyond 32.
        std::uint64_t length = 0;
        for (unsigned shift = 0; shift < kMaxLengthBits; shift += kLengthBitsPerByte) {
            const std::uint64_t byte = Take<std::uint8_t>();
            length |= (byte % kLengthContinues) << shift;
            if (length > kMaxTextBytes) break;
            if (byte < kLengthContinues) return TakeBytes(length);
        }
        Fail("a text is too long");
    }

    std::string_view TakeClassName() {
        // Names pass through here both in class descriptions and in the declared types of members
        // and items, so a class that the schema rejects stops the reading even if no instance of
        // it follows.
        const std::string_view name = TakeText();
        if (!schema.allows(name)) Fail(fmt::format("the class '{}' is not allowed", Printable(name)));
        return name;
    }

    void ReadHeader() {
        if (Take<RecordType>() != RecordType::Header) Fail("there is no header");
        graph.root = TakeReference();
        Take<ObjectId>();  // The headers of a remote call.
        if (Take<std::int32_t>() != kMajorVersion || Take<std::int32_t>() != kMinorVersion) {
            Fail("the format's version is unknown");
        }
    }

    /// Passes over library records, which may stand before any other and whose names do not matter.
    RecordType NextRecord() {
        auto type = Take<RecordType>();
        for (; type == RecordType::Library; type = Take<RecordType>()) {
            Take<ObjectId>();
            TakeText();
        }
        return type;
    }

    // Noted in `referenced` for the check at the end of `Read`, as the object may not have been
    // read yet.
    Reference TakeReference() { return {referenced.emplace_back(Take<ObjectId>())}; }

    Value ReadPrimitive(PrimitiveType type) {
        using enum PrimitiveType;
        // Values of the other types are dropped, but their exact width must still be passed over,
        // or the next take would start in the wrong place.
        const auto skip = [this](std::size_t count) {
            TakeBytes(count);
            return OtherPrimitive{};
        };
        switch (type) {
            case Boolean: return Take<std::uint8_t>() != 0;
            case Int32: return Take<std::int32_t>();
            case Single: return Take<float>();
            case Byte:
            case SByte: return skip(1);
            case Int16:
            case UInt16: return skip(2);
            case UInt32: return skip(4);
            case Double:
            case Int64:
            case UInt64:
            case TimeSpan:
            case DateTime: return skip(8);
            case Char:  // UTF-8, whose first byte tells the length.
                // A first byte of 0xC3 starts with two one bits, so one more byte follows. An
                // ASCII byte starts with none, and the -1 that results is raised to 0.
                return skip(static_cast<std::size_t>(std::max(std::countl_one(Take<std::uint8_t>()) - 1, 0)));
            case Decimal: TakeText(); return OtherPrimitive{};
        }
        Fail("a primitive's type is unknown");
    }

    /// Reads what follows a declared type. Only primitives are written differently because of their type.
    std::optional<PrimitiveType> ReadTypeDetails(BinaryType type) {
        switch (type) {
            case BinaryType::Primitive: return Take<PrimitiveType>();
            // The item type is dropped here, because the array's own record states it again.
            case BinaryType::PrimitiveArray: Take<PrimitiveType>(); return std::nullopt;
            case BinaryType::SystemClass: TakeClassName(); return std::nullopt;
            case BinaryType::Class:
                TakeClassName();
                Take<ObjectId>();
                return std::nullopt;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return std::nullopt;
        }
        Fail("a member's type is unknown");
    }

    std::shared_ptr<const Class> ReadClass(RecordType record) {
        using enum RecordType;
        if (record == ClassWithId) {
            // The id is that of an earlier instance, whose description is shared rather than
            // copied.
            const auto found = classes.find(Take<ObjectId>());
            if (found == classes.end()) Fail("a class is used before it is described");
            return found->second;
        }
        auto type = std::make_shared<Class>();
        type->name = TakeClassName();
        type->members.resize(TakeCount(kMaxMembers));
        for (auto& member : type->members) member.name = TakeText();
        if (record == ClassWithMembersAndTypes || record == SystemClassWithMembersAndTypes) {
            // The type codes stand together in one block, and their details follow in the same
            // order. The loop takes the whole block before its first pass, so `ReadTypeDetails`
            // already starts at the details.
            auto member = type->members.begin();
            for (const char declared : TakeBytes(type->members.size())) {
                (member++)->primitive = ReadTypeDetails(static_cast<BinaryType>(declared));
            }
        } else {
            for (auto& member : type->members) member.primitive = schema.primitiveOf(type->name, member.name);
        }
        if (record == ClassWithMembersAndTypes || record == ClassWithMembers) Take<ObjectId>();  // Library.
        return type;
    }

    /// `primitiveAt(i)` is the type of value `i` when that is written bare.
    template <class PrimitiveAt>
    std::vector<Value> ReadValues(std::size_t count, int depth, const PrimitiveAt& primitiveAt) {
        // Charged before the allocation and never given back, so many nested arrays cannot
        // together claim more memory than one large one.
        if (count > valuesLeft) Fail("there are too many values");
        valuesLeft -= count;
        // The values start as `Null`, the variant's first alternative, so a null or a run of them
        // only has to move `i` on. With five values and `i` at 1, a run of three leads to 4 and
        // leaves one to read.
        std::vector<Value> values(count);
        for (std::size_t i = 0; i < count;) {
            if (const std::optional<PrimitiveType> primitive = primitiveAt(i)) {
                values[i++] = ReadPrimitive(*primitive);
                continue;
            }
            switch (const RecordType type = NextRecord()) {
                case RecordType::Null: ++i; break;
                case RecordType::ShortNullRun: i += CheckedRun(Take<std::uint8_t>(), count - i); break;
                case RecordType::NullRun: i += CheckedRun(Take<std::uint32_t>(), count - i); break;
                case RecordType::TypedPrimitive: values[i++] = ReadPrimitive(Take<PrimitiveType>()); break;
                case RecordType::Reference: values[i++] = TakeReference(); break;
                // The nested object goes into the graph, and only its reference is kept here. An
                // end record also lands here and is refused in `ReadContent`.
                default: values[i++] = ReadObject(type, depth + 1);
            }
        }
        return values;
    }

    std::size_t CheckedRun(std::size_t length, std::size_t room) const {
        // An empty run would fill nothing, and one longer than the room would stand for values
        // that the class or array does not have.
        if (length == 0 || length > room) Fail("a run of nulls does not fit");
        return length;
    }

    Instance ReadInstance(ObjectId id, RecordType record, int depth) {
        const auto type = ReadClass(record);
        // Entered before the values are read, because an instance nested among them may already
        // refer to this description by `id`.
        classes.emplace(id, type);
        const auto primitiveAt = [&](std::size_t i) { return type->members[i].primitive; };
        return {type, ReadValues(type->members.size(), depth, primitiveAt)};
    }

    /// The number of items of an array of any rank, which is read as a flat one.
    std::size_t ReadArrayShape() {
        const auto shape = Take<ArrayShape>();
        if (shape > ArrayShape::RectangularOffset) Fail("an array's shape is unknown");
        const std::size_t rank = TakeCount(kMaxRank);
        std::size_t count = 1;
        // Each length is limited to what the product still allows. After 300 and 400 the count is
        // 120,000, so a third length may be at most 1. The product thus can neither overflow nor
        // exceed `kMaxValues`, and the `max` avoids a division by zero after an empty dimension.
        for (std::size_t i = 0; i < rank; ++i)
            count *= TakeCount(kMaxValues / std::max<std::size_t>(count, 1));
        if (shape >= ArrayShape::SingleOffset) TakeBytes(rank * sizeof(std::int32_t));  // Lower bounds.
        return count;
    }

    Array ReadArray(RecordType record, int depth) {
        const std::size_t count = record == RecordType::Array ? ReadArrayShape() : TakeCount(kMaxValues);
        // Stays empty for object and string arrays, whose items are then read as records. A type
        // that is set holds for the whole array, so the lambda ignores the index.
        std::optional<PrimitiveType> primitive;
        if (record == RecordType::Array) primitive = ReadTypeDetails(Take<BinaryType>());
        if (record == RecordType::PrimitiveArray) primitive = Take<PrimitiveType>();
        return ReadValues(count, depth, [&](std::size_t) { return primitive; });
    }

    Object ReadContent(ObjectId id, RecordType record, int depth) {
        switch (record) {
            case RecordType::String: return TakeText();
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ReadInstance(id, record, depth);
            case RecordType::Array:
            case RecordType::PrimitiveArray:
            case RecordType::ObjectArray:
            case RecordType::StringArray: return ReadArray(record, depth);
            default: Fail(fmt::format("a record of type {} is out of place", static_cast<int>(record)));
        }
    }

    Reference ReadObject(RecordType record, int depth) {
        if (depth > kMaxDepth) Fail("objects are nested too deeply");
        const auto id = Take<ObjectId>();
        // The content is read before the object enters the map. A member that points back to its
        // owner is still fine, because it is only noted as a reference. If a nested object has the
        // same id, it enters first and the outer one fails.
        if (!graph.objects.emplace(id, ReadContent(id, record, depth)).second) {
            Fail(fmt::format("there are two objects numbered {}", id));
        }
        return {id};
    }

    std::string_view bytes;
    Schema schema;
    std::size_t position = 0;
    std::size_t valuesLeft = kMaxValues;
    // By the id of the instance that used the class, also when that instance only pointed to an
    // earlier description.
    std::map<ObjectId, std::shared_ptr<const Class>> classes;
    std::vector<ObjectId> referenced;
    Graph graph;
};

}  // namespace

Value Instance::Member(std::string_view name) const {
    const auto found = std::ranges::find(type->members, name, &Class::Member::name);
    if (found == type->members.end()) return Null{};
    // Values stand in the order of the members, so the position of the name is also that of its
    // value.
    return values[static_cast<std::size_t>(found - type->members.begin())];
}

Graph ReadGraph(std::string_view bytes, const Schema& schema) { return Reader(bytes, schema).Read(); }

}  // namespace game::nrbf
