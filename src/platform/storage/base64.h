#pragma once

#include <string>
#include <string_view>

namespace platform {

/// In the standard alphabet, with padding.
std::string EncodeBase64(std::string_view bytes);

}  // namespace platform
