#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fault in a data file. The text reads "file:line: what is wrong".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DataEntry;

/// One value of a YAML file, which remembers where it was written so that any complaint about it can say so.
/// Immutable and cheap to copy. Asking for the wrong kind throws `DataError`; a null reads as an empty list
/// or map. `field_reader.h` turns nodes into C++ values.
class DataNode {
public:
    enum class Kind { Null, Text, List, Map };

    DataNode();
    static DataNode Parse(const std::string& yaml, std::string_view fileName);

    /// New values that count as written where this one was.
    DataNode WithText(std::string text) const;
    DataNode WithItems(std::vector<DataNode> items) const;
    DataNode WithEntries(std::vector<DataEntry> entries) const;

    bool Is(Kind kind) const;
    const std::string& Text() const;
    std::span<const DataNode> Items() const;
    /// In the order written.
    std::span<const DataEntry> Entries() const;
    const DataNode* Find(std::string_view key) const;

    /// Converts through the `Decode` overload for `T`.
    template <class T>
    T As() const {
        T value{};
        Decode(*this, value);
        return value;
    }

    /// Throws a `DataError` that names this value's file and line.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Value;
    class Converter;

    explicit DataNode(Value value);

    std::shared_ptr<const Value> value;
};

struct DataEntry {
    DataNode key;
    DataNode value;

    const std::string& Name() const { return key.Text(); }
};

}  // namespace engine
