#pragma once

#include <string>

#include "engine/core/pixmap.h"

namespace engine {

/// The bytes of a PNG file. Throws `std::runtime_error` for a picture without pixels.
std::string EncodePng(const Pixmap& picture);

}  // namespace engine
