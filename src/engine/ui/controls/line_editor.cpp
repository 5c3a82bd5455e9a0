/*
 * Holds the text as UTF-32, so a place is a plain index, and converts only on the way in and out.
 * Edits end in `MoveTo`, which keeps the caret within the text and closes the selection.
 */
#include "engine/ui/controls/line_editor.h"

#include "engine/core/text.h"

namespace engine {
namespace {

// Line breaks and the Unicode line and paragraph separators count too, which keeps the text to one
// line.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == U'\u2028' || c == U'\u2029'; }

}  // namespace

std::string LineEditor::Text() const { return EncodeUtf8(text); }

std::string LineEditor::SelectedText() const {
    return EncodeUtf8(text.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void LineEditor::Insert(std::string_view utf8) {
    std::u32string added = DecodeUtf8(utf8);
    std::erase_if(added, IsControl);
    if (added.empty()) return;

    // Erasing first lets the selection's room count: with a limit of 5, "xyz" over the "cd" of
    // "abcde" gives "abxye". Without a selection this erases nothing.
    EraseTo(caret);
    added.resize(std::min(added.size(), maxLength - text.size()));
    text.insert(caret, added);
    MoveTo(caret + added.size(), false);
}

void LineEditor::EraseTo(std::size_t place) {
    // Selecting up to the place lets both cases share the erasure below.
    if (!HasSelection()) MoveTo(place, true);
    text.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    MoveTo(SelectionBegin(), false);
}

void LineEditor::MoveTo(std::size_t place, bool select) {
    caret = std::min(place, text.size());
    if (!select) anchor = caret;
}

void LineEditor::SelectAll() {
    anchor = 0;
    caret = text.size();
}

// By words it skips spaces, then the word: in "ab  cd", going back from 6 gives 4, and from there
// 0.
std::size_t LineEditor::Neighbour(int direction, bool byWord) const {
    const std::size_t end = direction < 0 ? 0 : text.size();
    std::size_t place = caret;
    const auto nextIsSpace = [&] { return text[direction < 0 ? place - 1 : place] == U' '; };

    if (!byWord) return place == end ? place : place + direction;
    while (place != end && nextIsSpace()) place += direction;
    while (place != end && !nextIsSpace()) place += direction;
    return place;
}

}  // namespace engine
