#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// Changes ASCII letters only, whatever the locale.
std::string ToLowerAscii(std::string_view text);

/// Every piece between separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The lines of a text whose lines end with LF, CR LF or CR; the last needs no ending.
std::vector<std::string_view> SplitLines(std::string_view text);

/// Without the white space at either end.
std::string_view Trim(std::string_view text);

/// The finite decimal number that is the whole of `text`.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace engine
