#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/data_node.h"
#include "engine/core/math.h"

namespace engine {

// A type becomes readable from data files by having a `Decode` overload in its own namespace.
void Decode(const DataNode& node, bool& out);
void Decode(const DataNode& node, int& out);
void Decode(const DataNode& node, float& out);  ///< Finite numbers only.
void Decode(const DataNode& node, std::string& out);
void Decode(const DataNode& node, Color& out);  ///< "#RRGGBB", "#RRGGBBAA" or [colour, alpha].
inline void Decode(const DataNode& node, DataNode& out) { out = node; }

/// The items of a list that must have exactly `count` of them.
std::span<const DataNode> ExactItems(const DataNode& node, std::size_t count);

/// A list of numbers, or one number for all of them.
template <glm::length_t N>
void Decode(const DataNode& node, glm::vec<N, float>& out) {
    for (glm::length_t i = 0; i < N; ++i) {
        Decode(node.Is(DataNode::Kind::Text) ? node : ExactItems(node, N)[i], out[i]);
    }
}

template <class T>
void Decode(const DataNode& node, std::vector<T>& out) {
    out.clear();
    for (const DataNode& item : node.Items()) out.push_back(item.As<T>());
}

template <class T, std::size_t N>
void Decode(const DataNode& node, std::array<T, N>& out) {
    for (std::size_t i = 0; i < N; ++i) Decode(ExactItems(node, N)[i], out[i]);
}

template <class T>
void Decode(const DataNode& node, std::optional<T>& out) {
    out = node.Is(DataNode::Kind::Null) ? std::nullopt : std::optional<T>(node.As<T>());
}

/// The value that a word stands for, such as an enumerator.
template <class T>
T Choose(const DataNode& node, std::initializer_list<std::pair<std::string_view, T>> choices) {
    std::string words;
    for (const auto& [word, value] : choices) {
        if (word == node.Text()) return value;
        words.append(words.empty() ? "" : ", ").append(word);
    }
    node.Fail("'" + node.Text() + "' is not one of: " + words);
}

/// Reads a map field by field, and catches misspelt fields: `Finish` refuses any that nobody asked for.
///
///     void Decode(const DataNode& node, Lamp& lamp) {
///         FieldReader fields(node);
///         fields.Require("colour", lamp.colour);
///         fields.Read("range", lamp.range);  // Keeps its default when absent.
///         fields.Finish();
///     }
class FieldReader {
public:
    explicit FieldReader(DataNode node);

    template <class T>
    bool Read(std::string_view name, T& out) {
        const DataNode* field = Take(name);
        if (field) Decode(*field, out);
        return field != nullptr;
    }

    template <class T>
    void Require(std::string_view name, T& out) {
        Decode(TakeRequired(name), out);
    }

    /// The field's node, or null when it is absent.
    const DataNode* Take(std::string_view name);
    const DataNode& TakeRequired(std::string_view name);
    void Finish() const;

    /// The map itself, to complain about.
    const DataNode& Node() const { return node; }

private:
    DataNode node;
    std::vector<bool> taken;  ///< Parallel to the node's entries.
};

}  // namespace engine
