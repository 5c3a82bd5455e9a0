#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A class's name without its namespace, such as "SoundManager".
std::string BareTypeName(const std::type_info& type);

}  // namespace engine
