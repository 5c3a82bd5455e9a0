#pragma once

#include <sodium.h>

#include <optional>
#include <string>
#include <string_view>

// How bytes travel in a form field between the game and its server: base64 in the URL-safe alphabet, without
// padding. Both sides read this one header, so that they always speak the same. The game's own stores pass
// the standard alphabet with padding instead.
namespace wire {

inline constexpr int kBase64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
inline constexpr int kStandardBase64 = sodium_base64_VARIANT_ORIGINAL;

/// The length of the text that `size` bytes become.
inline std::size_t EncodedLength(std::size_t size) { return sodium_base64_encoded_len(size, kBase64) - 1; }

inline std::string EncodeBase64(std::string_view bytes, int variant = kBase64) {
    std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), variant);
    text.pop_back();  // The terminator.
    return text;
}

/// Nothing for text that is not wholly base64.
inline std::optional<std::string> DecodeBase64(std::string_view text, int variant = kBase64) {
    std::string bytes(text.size() * 3 / 4 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end, variant) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace wire
