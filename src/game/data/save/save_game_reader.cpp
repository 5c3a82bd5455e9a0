/*
 * Turns the bytes of a save into an `AllGameData` in two passes. `nrbf::ReadGraph` first parses
 * them into a graph, with `kSchema` to tell it which classes may appear and which primitive type a
 * record's member has. `RecordBuilder` then starts at the graph's root and copies values into
 * records by member name, recursing where a member is itself a record or a table. Whatever has the
 * wrong type ends in a `SaveGameError`, so a caller gets either complete data or an exception.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/text.h"
#include "game/data/record_fields.h"
#include "game/data/save/nrbf_reader.h"
#include "game/data/save/save_game_file.h"
#include "game/data/save/save_game_names.h"

namespace game {
namespace {

using namespace save_names;

// Tested before a table's entries are read: 500 pairs pass, 501 throw.
constexpr std::size_t kMaxTableEntries = 500;

/// Without generic arguments and array brackets.
std::string_view BareName(std::string_view className) { return className.substr(0, className.find('[')); }

// Judges a class by the part of its name before the first bracket, so a pair type with its type
// arguments, and an array of such pairs, both pass as `kPair`. The type arguments themselves are
// not looked at.
bool IsAllowed(std::string_view className) {
    constexpr std::array kAllowed{kClass<AllGameData>,
                                  kClass<PlayerData>,
                                  kClass<AchievementData>,
                                  kClass<CarData>,
                                  kClass<CarSkinData>,
                                  kClass<MapData>,
                                  kDictionary,
                                  kPair};
    const std::string_view name = BareName(className);
    // Serialisers differ in what they call the default comparer, and nothing is built from it.
    const bool isComparer = name.starts_with("System.") && name.find("Comparer") != std::string_view::npos;
    return isComparer || std::ranges::find(kAllowed, name) != kAllowed.end();
}

// Finds a member's type by walking a default-made record of each listed type, since the field list
// is reached through an instance. An unknown class, an unknown member or a member that is not a
// number gives nullopt.
template <class... Records>
std::optional<nrbf::PrimitiveType> PrimitiveOf(std::string_view className, std::string_view member) {
    std::optional<nrbf::PrimitiveType> primitive;
    const auto search = [&]<class Record>(const Record& record) {
        if (className != kClass<Record>) return;
        ForEachField(record, [&]<class T>(std::string_view name, const T& value) {
            if constexpr (std::is_arithmetic_v<T>) {
                if (name == member) primitive = nrbf::PrimitiveTypeOf(value);
            }
        });
    };
    (search(Records{}), ...);
    return primitive;
}

// `AllGameData` is not among the records searched for primitives, because its members are all
// objects. A new record type with numbers in it has to be added both here and to `kAllowed`.
constexpr nrbf::Schema kSchema{IsAllowed,
                               PrimitiveOf<PlayerData, AchievementData, CarData, CarSkinData, MapData>};

bool IsNull(const nrbf::Value& value) { return std::holds_alternative<nrbf::Null>(value); }

/// Fills records from a graph. It follows the shape of `AllGameData`, so a cycle cannot hold it.
class RecordBuilder {
public:
    explicit RecordBuilder(const nrbf::Graph& graph) : graph(graph) {}

    AllGameData Build() const {
        const auto& root = InstanceOf(kClass<AllGameData>, "the root", graph.root);
        AllGameData data;
        ForEachRootMember(data, [&](std::string_view name, auto& member) { FillMember(root, name, member); });
        return data;
    }

private:
    template <class T>
    static const T& Require(const T* found, std::string_view name) {
        if (!found) throw SaveGameError(fmt::format("{} has the wrong type", name));
        return *found;
    }

    // A value that is no instance and an instance of another class both become a null pointer
    // here, so `Require` reports them alike.
    const nrbf::Instance& InstanceOf(std::string_view className, std::string_view name,
                                     const nrbf::Value& value) const {
        const auto* instance = graph.Find<nrbf::Instance>(value);
        return Require(instance && BareName(instance->type->name) == className ? instance : nullptr, name);
    }

    // A null member leaves the target at its default instead of throwing.
    template <class T>
    void FillMember(const nrbf::Instance& owner, std::string_view name, T& target) const {
        if (const nrbf::Value value = owner.Member(name); !IsNull(value)) Fill(name, value, target);
    }

    template <class T>
    void Fill(std::string_view name, const nrbf::Value& value, T& target) const {
        if constexpr (std::is_arithmetic_v<T>) {
            // `std::get_if` wants exactly `T`: an integer stored where the record has a float
            // throws and is not converted.
            target = Require(std::get_if<T>(&value), name);
        } else if constexpr (std::is_same_v<T, std::string>) {
            target = Require(graph.Find<std::string_view>(value), name);
        } else {
            const auto& instance = InstanceOf(kClass<T>, name, value);
            ForEachField(target, [&](std::string_view field, auto& to) { FillMember(instance, field, to); });
        }
    }

    // Overload resolution prefers this to the general `Fill` for tables, which are stored as a
    // dictionary holding an array of pairs. A null array leaves the table empty.
    template <class Record>
    void Fill(std::string_view name, const nrbf::Value& value, RecordTable<Record>& table) const {
        const nrbf::Value pairs = InstanceOf(kDictionary, name, value).Member(kPairs);
        if (IsNull(pairs)) return;
        const auto& items = Require(graph.Find<nrbf::Array>(pairs), kPairs);
        if (items.size() > kMaxTableEntries) throw SaveGameError(fmt::format("{} is too long", name));
        for (const nrbf::Value& item : items) {
            const auto& pair = InstanceOf(kPair, kPairs, item);
            std::string key;
            // Calls `Fill` directly, without the null test of `FillMember`, because an entry
            // cannot do without its key.
            Fill(kKey, pair.Member(kKey), key);
            // Keys are compared with those already added, and a pair with a null value is never
            // added. So "a" with null and then "a" with a record is accepted, while the reverse
            // order throws.
            if (table.Find(key)) throw SaveGameError(fmt::format("{} has a key twice", name));
            if (IsNull(pair.Member(kValue))) continue;
            Record record;
            FillMember(pair, kValue, record);
            table.Add(std::move(key), std::move(record));
        }
    }

    const nrbf::Graph& graph;
};

}  // namespace

AllGameData ReadSaveGame(std::string_view bytes) {
    if (bytes.size() > kMaxSaveGameBytes) throw SaveGameError("the data is too large");
    // The builder only refers to the graph, which is a temporary, so `Build` must run within this
    // same expression.
    AllGameData data = RecordBuilder(nrbf::ReadGraph(bytes, kSchema)).Build();
    // Called for its exception alone: a save whose version cannot be compared is refused here,
    // before `IsVersionUpdate` ever sees it.
    ParseVersion(data.playerData.version);
    return data;
}

// Versions are ordered as decimal numbers, not part by part: "0.10" is 0.1 and so comes before
// "0.5".
float ParseVersion(std::string_view text) {
    if (const auto version = engine::ParseNumber<float>(text)) return *version;
    throw SaveGameError("the version is not a decimal number");
}

}  // namespace game
