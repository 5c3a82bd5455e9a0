#pragma once

#include <string_view>

namespace game {

/// Hands a web address or a "mailto:" link to the desktop's handler, without waiting for it. A failure is
/// logged.
void OpenWithDesktop(std::string_view link);

}  // namespace game
