#pragma once

#include <bit>
#include <cstdint>

/// The record stream of MS-NRBF, in which a save is written.
namespace game::nrbf {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

using ObjectId = std::int32_t;

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// A text's length is written seven bits to a byte, lowest first.
inline constexpr unsigned kLengthBitsPerByte = 7;
inline constexpr unsigned kLengthContinues = 1U << kLengthBitsPerByte;

enum class RecordType : std::uint8_t {
    Header,
    ClassWithId,
    SystemClassWithMembers,
    ClassWithMembers,
    SystemClassWithMembersAndTypes,
    ClassWithMembersAndTypes,
    String,
    Array,
    TypedPrimitive,
    Reference,
    Null,
    End,
    Library,
    ShortNullRun,
    NullRun,
    PrimitiveArray,
    ObjectArray,
    StringArray,
};

/// The declared type of a member or of an array's items.
enum class BinaryType : std::uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte,
    Char,
    Decimal = 5,
    Double,
    Int16,
    Int32,
    Int64,
    SByte,
    Single,
    TimeSpan,
    DateTime,
    UInt16,
    UInt32,
    UInt64,
};

enum class ArrayShape : std::uint8_t {
    Single,
    Jagged,
    Rectangular,
    SingleOffset,
    JaggedOffset,
    RectangularOffset,
};

constexpr PrimitiveType PrimitiveTypeOf(bool) { return PrimitiveType::Boolean; }
constexpr PrimitiveType PrimitiveTypeOf(std::int32_t) { return PrimitiveType::Int32; }
constexpr PrimitiveType PrimitiveTypeOf(float) { return PrimitiveType::Single; }

}  // namespace game::nrbf
