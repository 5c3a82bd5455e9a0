#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

/// One line of text with a caret and a selection. Places count characters, so no edit can split one.
class LineEditor {
public:
    explicit LineEditor(std::size_t maxLength = 256) : maxLength(maxLength) {}

    std::string Text() const;
    std::size_t Length() const { return text.size(); }
    std::size_t Caret() const { return caret; }
    std::size_t SelectionBegin() const { return std::min(caret, anchor); }
    std::size_t SelectionEnd() const { return std::max(caret, anchor); }
    bool HasSelection() const { return caret != anchor; }
    std::string SelectedText() const;

    /// Replaces the selection. Control characters, and whatever would exceed the length, are left out.
    /// With nothing printable to insert, the selection stays.
    void Insert(std::string_view utf8);
    /// Erases the selection, or without one from the caret to `place`.
    void EraseTo(std::size_t place);

    /// `select` leaves the other end of the selection where it is.
    void MoveTo(std::size_t place, bool select);
    void SelectAll();
    /// The place one character, or one word, before (-1) or after (+1) the caret.
    std::size_t Neighbour(int direction, bool byWord) const;

private:
    std::size_t maxLength;
    std::u32string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

}  // namespace engine
