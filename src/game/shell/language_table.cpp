/*
 * Parses a language file into a map, logging each bad line and carrying on, so one mistake does
 * not cost the other texts.
 */
#include "game/shell/language_table.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace game {

LanguageTable ParseLanguageTable(std::string_view name, std::string_view contents) {
    LanguageTable table;
    int number = 0;
    for (const std::string_view line : engine::SplitLines(contents)) {
        ++number;
        // Only the first '=' splits: "a=b=c" gives the key "a" and the text "b=c". An empty key is
        // refused, an empty text is not.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            engine::LogWarning(
                "Format error in language file '{}' on line {}. Each line must be of format: key=value", name,
                number);
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        // emplace keeps the first text. Keys are lower-cased, so "Play" and "play" collide.
        if (!table.emplace(engine::ToLowerAscii(key), line.substr(equals + 1)).second) {
            engine::LogWarning("Duplicate key '{}' in language file '{}' detected.", key, name);
        }
    }
    return table;
}

}  // namespace game
