/*
 * Turns data nodes into plain values, and reads maps with a check for leftovers. The `Decode`
 * overloads parse a node's text and call its `Fail` when the text does not fit, so `out` is
 * assigned only after a successful parse. `FieldReader` marks the entries that are asked for, and
 * `Finish` complains about the first unmarked one, so it has to be called after the last field is
 * read.
 */
#include "engine/core/field_reader.h"

#include <fmt/format.h>

#include "engine/core/text.h"

namespace engine {

void Decode(const DataNode& node, bool& out) { out = Choose<bool>(node, {{"true", true}, {"false", false}}); }

void Decode(const DataNode& node, int& out) {
    const auto number = ParseNumber<int>(node.Text());
    if (!number) node.Fail(fmt::format("'{}' is not a whole number", node.Text()));
    out = *number;
}

void Decode(const DataNode& node, float& out) {
    const auto number = ParseNumber<float>(node.Text());
    if (!number) node.Fail(fmt::format("'{}' is not a number", node.Text()));
    out = *number;
}

void Decode(const DataNode& node, std::string& out) { out = node.Text(); }

void Decode(const DataNode& node, Color& out) {
    if (node.Is(DataNode::Kind::List)) {
        const auto items = ExactItems(node, 2);
        out = items[0].As<Color>().WithAlpha(items[1].As<float>());
        return;
    }
    const std::string& text = node.Text();
    // Seven characters are '#' and six digits, nine are '#' and eight. Other lengths never reach
    // `FromHex`.
    const bool wellFormed = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
    const auto color = wellFormed ? Color::FromHex(text) : std::nullopt;
    if (!color) node.Fail(fmt::format("'{}' is not a colour", text));
    out = *color;
}

std::span<const DataNode> ExactItems(const DataNode& node, std::size_t count) {
    if (node.Items().size() != count) node.Fail(fmt::format("expected a list of {}", count));
    return node.Items();
}

// The parameter has been moved from by the time `taken` is sized, hence `this->node`. It relies on
// `node` being declared before `taken`.
FieldReader::FieldReader(DataNode node) : node(std::move(node)), taken(this->node.Entries().size()) {}

const DataNode* FieldReader::Take(std::string_view name) {
    const auto entries = node.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Name() != name) continue;
        // Only the first entry of that name is marked, so a second one would be left for `Finish`
        // to refuse.
        taken[i] = true;
        return &entries[i].value;
    }
    return nullptr;
}

const DataNode& FieldReader::TakeRequired(std::string_view name) {
    if (const DataNode* field = Take(name)) return *field;

    // The likeliest cause is a misspelling, so show what is there instead.
    std::vector<std::string_view> present;
    for (const DataEntry& entry : node.Entries()) present.emplace_back(entry.Name());
    // Doubled braces are literal ones in fmt, so the fields a and b are shown as {a, b}.
    node.Fail(fmt::format("the field '{}' is missing from {{{}}}", name, fmt::join(present, ", ")));
}

void FieldReader::Finish() const {
    const auto entries = node.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i]) entries[i].key.Fail(fmt::format("unknown field '{}'", entries[i].Name()));
    }
}

}  // namespace engine
