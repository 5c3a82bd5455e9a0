/*
 * Parse lets yaml-cpp build its tree, and Converter copies that recursively into immutable nodes,
 * each holding its kind, content, line and a shared file name. The accessors check the kind first
 * and report a mismatch through Fail, which turns the stored place into the message. Since nodes
 * share their values by pointer, the With functions build a new value instead of changing one.
 */
#include "engine/core/data_node.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace engine {

struct DataNode::Value {
    // One string shared by all nodes of a file; null in a default-constructed node, whose
    // complaints then carry no place.
    std::shared_ptr<const std::string> file;
    int line = 0;
    Kind kind = Kind::Null;
    std::string text;
    std::vector<DataNode> items;
    std::vector<DataEntry> entries;
};

/// Copies the parser's tree into ours.
class DataNode::Converter {
public:
    explicit Converter(std::string_view fileName) : file(std::make_shared<const std::string>(fileName)) {}

    DataNode At(int line) const { return DataNode(Value{.file = file, .line = line}); }

    /// A null has no place of its own, so it takes `parentLine`.
    DataNode Convert(const YAML::Node& node, int parentLine, int depth = 0) const {
        // The parser counts lines from 0, people from 1.
        const int line = node.IsNull() ? parentLine : node.Mark().line + 1;
        DataNode place = At(line);
        // An alias can make a collection hold itself.
        if (depth > kMaxDepth) place.Fail("nested too deeply");

        if (node.IsScalar()) return place.WithText(node.Scalar());
        if (node.IsSequence()) {
            std::vector<DataNode> items;
            for (const auto& item : node) items.push_back(Convert(item, line, depth + 1));
            return place.WithItems(std::move(items));
        }
        if (!node.IsMap()) return place;

        std::vector<DataEntry> entries;
        for (const auto& pair : node) {
            const DataNode key = Convert(pair.first, line, depth + 1);
            // Text() also rejects a key that is a list, a map or null, with the key's own line in
            // the message. The search is linear in the entries so far, which keeps them in written
            // order without a second index.
            if (std::ranges::count(entries, key.Text(), &DataEntry::Name) > 0) {
                key.Fail(fmt::format("'{}' is given twice", key.Text()));
            }
            entries.push_back({key, Convert(pair.second, key.value->line, depth + 1)});
        }
        return place.WithEntries(std::move(entries));
    }

private:
    static constexpr int kMaxDepth = 64;

    std::shared_ptr<const std::string> file;
};

DataNode::DataNode() : DataNode(Value{}) {}

DataNode::DataNode(Value value) : value(std::make_shared<const Value>(std::move(value))) {}

DataNode DataNode::Parse(const std::string& yaml, std::string_view fileName) {
    const Converter converter(fileName);
    try {
        // A DataError thrown during conversion is no YAML::Exception, so it passes the handler
        // below with its own line intact.
        return converter.Convert(YAML::Load(yaml), 1);
    } catch (const YAML::Exception& error) {
        converter.At(error.mark.line + 1).Fail(error.msg);
    }
}

DataNode DataNode::WithText(std::string text) const {
    return DataNode({.file = value->file, .line = value->line, .kind = Kind::Text, .text = std::move(text)});
}

DataNode DataNode::WithItems(std::vector<DataNode> items) const {
    return DataNode(
        {.file = value->file, .line = value->line, .kind = Kind::List, .items = std::move(items)});
}

DataNode DataNode::WithEntries(std::vector<DataEntry> entries) const {
    return DataNode(
        {.file = value->file, .line = value->line, .kind = Kind::Map, .entries = std::move(entries)});
}

bool DataNode::Is(Kind kind) const { return value->kind == kind; }

const std::string& DataNode::Text() const {
    if (!Is(Kind::Text)) Fail("expected a single value");
    return value->text;
}

std::span<const DataNode> DataNode::Items() const {
    if (!Is(Kind::List) && !Is(Kind::Null)) Fail("expected a list");
    // A null node's vector is empty, so callers can loop without testing for an absent list.
    return value->items;
}

std::span<const DataEntry> DataNode::Entries() const {
    if (!Is(Kind::Map) && !Is(Kind::Null)) Fail("expected named fields");
    return value->entries;
}

// The pointer leads into the shared value, so it holds only while this node or a copy of it lives.
// A null node finds nothing, whereas a text or a list throws in Entries().
const DataNode* DataNode::Find(std::string_view key) const {
    for (const DataEntry& entry : Entries()) {
        if (entry.Name() == key) return &entry.value;
    }
    return nullptr;
}

void DataNode::Fail(std::string_view problem) const {
    if (!value->file) throw DataError(std::string(problem));
    throw DataError(fmt::format("{}:{}: {}", *value->file, value->line, problem));
}

}  // namespace engine
