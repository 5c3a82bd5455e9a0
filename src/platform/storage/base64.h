#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// In the standard alphabet, with padding.
std::string EncodeBase64(std::string_view bytes);
/// Nothing for text that is not wholly base64 in that alphabet.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace platform
