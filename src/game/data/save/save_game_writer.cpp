/*
 * Writes an `AllGameData` as one root object followed by a queue of the objects it refers to.
 * Where an object is met, `Defer` gives it a number, writes a reference and queues its body; the
 * loop in `Write` then runs the queue, and each body may queue more. `nextId`, `comparerId` and
 * `carNames` carry the numbering across all tables. Every increment of `nextId` therefore shows in
 * the output, and moving one statement past another can change the bytes even where the data stays
 * the same.
 */
#include <fmt/format.h>

#include <array>
#include <deque>
#include <vector>

#include "game/data/record_fields.h"
#include "game/data/save/nrbf_writer.h"
#include "game/data/save/save_game_file.h"
#include "game/data/save/save_game_names.h"

namespace game {
namespace {

using namespace save_names;
using nrbf::BinaryType;
using nrbf::MemberDeclaration;
using nrbf::ObjectId;
using nrbf::Type;

constexpr std::string_view kLibrary = "Zentrova, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kSystemString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr ObjectId kRootId = 1;
constexpr ObjectId kLibraryId = 2;

/// A value record is written inside its owner, under a negative number; any other after it, by reference.
template <class Record>
constexpr bool kIsValueRecord = std::is_same_v<Record, CarData> || std::is_same_v<Record, CarSkinData>;

Type SystemType(std::string name) { return {.kind = BinaryType::SystemClass, .className = std::move(name)}; }

// For `CarData` this gives the name, then `[[`, the string type, `],[`, the car class with its
// library, and `]]`. The reader cuts all of it off at the first bracket.
template <class Record>
Type GenericType(std::string_view name) {
    return SystemType(fmt::format("{}[[{}],[{}, {}]]", name, kSystemString, kClass<Record>, kLibrary));
}

// Looks at the argument's type and not at its contents, which is why a default-made value serves
// as well as a real one.
template <class T>
Type TypeOf(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return {.kind = BinaryType::Primitive, .primitive = nrbf::PrimitiveTypeOf(value)};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {.kind = BinaryType::String};
    } else {
        return {.kind = BinaryType::Class, .className = std::string(kClass<T>)};
    }
}

template <class Record>
Type TypeOf(const RecordTable<Record>&) {
    return GenericType<Record>(kDictionary);
}

/// Walks the data breadth first and numbers its objects as the format's usual serialisers do, so that equal
/// progress gives equal bytes whichever of them wrote it.
class SaveWriter {
public:
    // Callable on a temporary only, as `Finish` uses up the writer. Declarations and values come
    // from two walks over the same members, so their order agrees.
    std::string Write(const AllGameData& data) && {
        std::vector<MemberDeclaration> members;
        ForEachRootMember(data, [&](auto name, const auto& member) {
            members.push_back({name, TypeOf(member)});
        });
        out.BeginInstance(kRootId, TypeOf(data), members);
        ForEachRootMember(data, [&](auto, const auto& member) { Refer(member); });
        // The entry is removed after it has run, since the function must not be destroyed while it
        // executes. It may append to the queue meanwhile: adding at the end of a deque leaves
        // references to its elements valid.
        for (; !waiting.empty(); waiting.pop_front()) waiting.front()();
        return std::move(out).Finish();
    }

private:
    /// Writes a reference now, and has `write(id)` write the object when its turn comes.
    template <class WriteLater>
    ObjectId Defer(const WriteLater& write) {
        const ObjectId id = nextId++;
        out.WriteReference(id);
        // `write` is copied because the caller's lambda is gone by the time the queue reaches it.
        waiting.emplace_back([write, id] { write(id); });
        return id;
    }

    template <class T>
    void Refer(const T& object) {
        // Keeps the object's address, not a copy. This holds because the queue is emptied within
        // `Write`, while `data` is still alive.
        Defer([this, &object](ObjectId id) { WriteObject(id, object); });
    }

    void WriteText(std::string_view text) { out.WriteString(nextId++, text); }

    /// A car's name is written once, for the keys and the records of both of its tables.
    void WriteCarName(std::string_view name) {
        // Offers `nextId` without using it up. For a new name `WriteText` then takes that very
        // number; for a known one the number stays free and the stored one is referred to.
        const auto [known, isNew] = carNames.try_emplace(name, nextId);
        if (isNew) return WriteText(name);
        out.WriteReference(known->second);
    }

    template <class Record>
    void WriteObject(ObjectId id, const Record& record) {
        std::vector<MemberDeclaration> members;
        ForEachField(record, [&](auto name, const auto& value) { members.push_back({name, TypeOf(value)}); });
        out.BeginInstance(id, TypeOf(record), members);
        ForEachField(record, [&]<class T>(std::string_view name, const T& value) {
            if constexpr (std::is_arithmetic_v<T>) {
                out.Write(value);
            } else if (kIsValueRecord<Record> && name == "name") {
                WriteCarName(value);
            } else {
                WriteText(value);
            }
        });
    }

    template <class Record>
    void WriteObject(ObjectId id, const RecordTable<Record>& table) {
        const auto count = static_cast<std::int32_t>(table.size());
        const Type comparer = SystemType(fmt::format("{}[[{}]]", kComparer, kSystemString));
        std::vector<MemberDeclaration> members{
            {"Version", TypeOf(count)}, {"Comparer", comparer}, {"HashSize", TypeOf(count)}};
        // An empty table declares three members and has no array at all, so the declaration and
        // the `Defer` at the end must test the same condition.
        if (count > 0) members.push_back({kPairs, SystemType(GenericType<Record>(kPair).className + "[]")});
        out.BeginInstance(id, TypeOf(table), members);
        out.Write(count);
        // Values must follow the order of the declarations: version, comparer, size, pairs. It
        // also gives the comparer a lower number than the array of pairs.
        ReferToComparer(comparer);
        // Readers round the size up to a prime, and look for pairs unless it is zero.
        out.Write(count);
        if (count > 0) Defer([this, &table](ObjectId arrayId) { WritePairs(arrayId, table); });
    }

    // All tables share one comparer, and the first table to be written defines it. Zero means that
    // there is none yet, which no real number can be, as counting starts at 3.
    void ReferToComparer(const Type& type) {
        if (comparerId == 0) {
            comparerId = Defer([this, type](ObjectId id) { out.BeginInstance(id, type, {}); });
        } else {
            out.WriteReference(comparerId);
            ++nextId;  // Meeting an object again uses up a number.
        }
    }

    // With `nextId` at 10, a car not met before is written as pair -10, key text 11 and record
    // -12, and the record's equal name becomes a reference to 11.
    template <class Record>
    void WritePairs(ObjectId id, const RecordTable<Record>& table) {
        const Type pair = GenericType<Record>(kPair);
        const std::array<MemberDeclaration, 2> members{
            {{kKey, TypeOf(std::string())}, {kValue, TypeOf(Record())}}};
        out.BeginArray(id, pair, table.size());
        for (const auto& [key, record] : table) {
            out.BeginInstance(-nextId++, pair, members);
            if constexpr (kIsValueRecord<Record>) {
                // A key already known from the other car table still uses up a number. With
                // `nextId` at 40, the pair is -40, 41 is skipped, the key refers to the old text
                // and the record is -42.
                if (carNames.contains(key)) ++nextId;
                WriteCarName(key);
                WriteObject(-nextId++, record);
            } else {
                WriteText(key);
                // Other records follow the whole array: the pair holds just a reference, and the
                // body waits in the queue.
                Refer(record);
            }
        }
    }

    nrbf::Writer out{kRootId, kLibraryId, kLibrary};
    // 1 and 2 belong to the root and the library.
    ObjectId nextId = kLibraryId + 1;
    ObjectId comparerId = 0;
    // The keys are views of strings in the data being written, so that data must not change during
    // `Write`.
    std::map<std::string_view, ObjectId> carNames;
    std::deque<std::function<void()>> waiting;
};

}  // namespace

std::string WriteSaveGame(const AllGameData& data) { return SaveWriter().Write(data); }

}  // namespace game
