#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Wraps text from a player or a peer so that it is drawn as it stands inside a label that reads markup.
std::string EscapeMarkup(std::string_view text);

/// What a reader sees: tags and sprites removed, line breaks as '\n'.
std::string StripMarkup(std::string_view text);

}  // namespace engine
