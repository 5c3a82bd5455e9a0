#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// Records by name, in the order in which they were added, which is also their order in a save. Adding one
/// invalidates references to the others.
template <class Record>
class RecordTable {
public:
    using Entry = std::pair<std::string, Record>;

    /// Throws `std::invalid_argument` when the name is taken.
    void Add(std::string name, Record record) {
        if (Find(name)) throw std::invalid_argument("there are two records named '" + name + "'");
        entries.emplace_back(std::move(name), std::move(record));
    }

    const Record* Find(std::string_view name) const {
        const auto found = std::ranges::find(entries, name, &Entry::first);
        return found == entries.end() ? nullptr : &found->second;
    }

    /// Throws `std::out_of_range` when there is none.
    const Record& At(std::string_view name) const {
        if (const Record* record = Find(name)) return *record;
        throw std::out_of_range("there is no record named '" + std::string(name) + "'");
    }
    Record& At(std::string_view name) { return const_cast<Record&>(std::as_const(*this).At(name)); }

    std::size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const RecordTable&) const = default;

private:
    std::vector<Entry> entries;
};

}  // namespace game
