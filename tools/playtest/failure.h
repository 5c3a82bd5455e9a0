#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace playtest {

/// Why a playtest cannot go on, in one line.
class Failure : public std::runtime_error {
public:
    template <class... Args>
    explicit Failure(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

}  // namespace playtest
