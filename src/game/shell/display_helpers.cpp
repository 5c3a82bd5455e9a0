/*
 * Builds the tables of zero-padded numbers at start-up and parses colours, turning a failed parse
 * into an exception.
 */
#include "game/shell/display_helpers.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game::Helper {
namespace {

template <std::size_t Count>
std::array<std::string, Count> PaddedNumbers(int digits) {
    std::array<std::string, Count> numbers;
    // The inner braces take the width from `digits`: 7 becomes "07" with 2 and "007" with 3.
    for (std::size_t i = 0; i < Count; ++i) numbers[i] = fmt::format("{:0{}}", i, digits);
    return numbers;
}

}  // namespace

const std::array<std::string, 100> CacheStrings00To99 = PaddedNumbers<100>(2);
const std::array<std::string, 1000> CacheStrings000To999 = PaddedNumbers<1000>(3);

engine::Color ToColor(std::string_view color) {
    if (const auto parsed = engine::Color::FromHex(color)) return *parsed;
    throw std::invalid_argument(fmt::format("'{}' is not a colour", color));
}

}  // namespace game::Helper
