/*
 * Converts text between UTF-8 and code points and cuts it up, with no state kept between calls.
 * The cutting functions return views, so the caller's text must outlive their results.
 */
#include "engine/core/text.h"

#include <utf8.h>

#include <algorithm>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = U'\uFFFD';
    std::u32string decoded;
    while (!text.empty()) {
        const auto* invalid = utf8::find_invalid(text.data(), text.data() + text.size());
        // The unchecked decoder will do, as find_invalid has already vouched for all bytes before
        // `invalid`.
        utf8::unchecked::utf8to32(text.data(), invalid, std::back_inserter(decoded));
        text.remove_prefix(invalid - text.data());
        if (text.empty()) break;
        decoded += kReplacement;
        // Only one byte is skipped before the search resumes, so two stray bytes 0xFF 0xFE give
        // two replacements and the valid text after them survives.
        text.remove_prefix(1);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string encoded;
    // Nothing is checked here, so the caller must pass valid code points.
    utf8::unchecked::utf32to8(text.begin(), text.end(), std::back_inserter(encoded));
    return encoded;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (true) {
        const std::size_t end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        // The last piece is pushed before the test, so "a,,b" gives "a", "" and "b", and an empty
        // text gives one empty piece.
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
        // CR is tried before LF so that CR LF counts as one ending. An ending at the very end of
        // the text adds no empty line.
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace engine
