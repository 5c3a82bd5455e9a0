/*
 * Forwards both directions to the wire library's codec with the standard alphabet, so callers need
 * not choose one.
 */
#include "platform/storage/base64.h"

#include "wire/base64.h"

namespace platform {

std::string EncodeBase64(std::string_view bytes) { return wire::EncodeBase64(bytes, wire::kStandardBase64); }

std::optional<std::string> DecodeBase64(std::string_view text) {
    return wire::DecodeBase64(text, wire::kStandardBase64);
}

}  // namespace platform
