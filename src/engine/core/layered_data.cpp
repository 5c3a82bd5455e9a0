/*
 * Builds one data node from a YAML file and the bases it names, recursively. `ReadWithBases` folds
 * the bases together in list order and lays the file itself on top, while `Layered` does each
 * merge.
 */
#include "engine/core/layered_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr int kMergedLevels = 2;

/// `over` on top of `under`, merging maps for `levels` levels down.
DataNode Layered(const DataNode& under, const DataNode& over, int levels) {
    // Unless both sides are maps, `over` replaces `under` whole; lists are not joined. With two
    // levels, {a: {b: {c: 1, d: 2}}} under {a: {b: {c: 3}}} gives {a: {b: {c: 3}}}, because b is
    // already at level 0.
    if (levels == 0 || !under.Is(DataNode::Kind::Map) || !over.Is(DataNode::Kind::Map)) return over;
    std::vector<DataEntry> entries(under.Entries().begin(), under.Entries().end());
    for (const DataEntry& entry : over.Entries()) {
        const auto known = std::ranges::find(entries, entry.Name(), &DataEntry::Name);
        if (known == entries.end()) {
            entries.push_back(entry);
        } else {
            *known = {entry.key, Layered(known->value, entry.value, levels - 1)};
        }
    }
    return over.WithEntries(std::move(entries));
}

DataNode ReadWithBases(const Assets& assets, std::string_view folder, std::string_view name, int depth,
                       int maxDepth) {
    DataNode file = assets.ReadData(fmt::format("{}/{}.yaml", folder, name));
    const DataNode* bases = file.Find("bases");
    if (!bases) return file;
    // A file at the greatest depth may still be read, but may not name bases of its own.
    if (depth == maxDepth) bases->Fail("the bases go round in a circle");

    DataNode under;
    for (const DataNode& base : bases->Items()) {
        under =
            Layered(under, ReadWithBases(assets, folder, base.Text(), depth + 1, maxDepth), kMergedLevels);
    }
    return Layered(under, file, kMergedLevels);
}

}  // namespace

DataNode ReadLayeredData(const Assets& assets, std::string_view folder, std::string_view name, int maxDepth) {
    return ReadWithBases(assets, folder, name, 0, maxDepth);
}

}  // namespace engine
