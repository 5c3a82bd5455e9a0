#pragma once

#include <stdexcept>

namespace game {

/// Says why some bytes are not a usable save.
class SaveGameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
