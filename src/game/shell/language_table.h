#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

/// Texts by lower-cased key.
using LanguageTable = std::unordered_map<std::string, std::string>;

/// Reads one "key=text" per line, trimming nothing. A malformed line or a repeated key is logged under `name`
/// and skipped.
LanguageTable ParseLanguageTable(std::string_view name, std::string_view contents);

}  // namespace game
