/*
 * Takes a line apart from the front: each read cuts its piece off `rest` and throws a Failure if
 * the piece does not fit. `rest` is only a view, so the caller's text must outlive the object. The
 * number readers go through Word, so a rejected word is already used up.
 */
#include "playtest/arguments.h"

#include "engine/core/text.h"
#include "playtest/failure.h"

namespace playtest {

Arguments::Arguments(std::string_view line) : rest(engine::Trim(line)) {}

std::string Arguments::Word(std::string_view what) {
    if (AtEnd()) throw Failure("{} is missing", what);
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
    // Trimming after each word leaves `rest` empty when only blanks remain, which is what AtEnd
    // relies on.
    rest = engine::Trim(rest.substr(word.size()));
    return std::string(word);
}

float Arguments::Number(std::string_view what) {
    const std::string word = Word(what);
    if (const auto number = engine::ParseNumber<float>(word)) return *number;
    throw Failure("{} must be a number, not '{}'", what, word);
}

float Arguments::NumberWithin(std::string_view what, float min, float max) {
    const float number = Number(what);
    if (number < min || number > max) throw Failure("{} must be from {} to {}", what, min, max);
    return number;
}

int Arguments::WholeWithin(std::string_view what, int min, int max) {
    const std::string word = Word(what);
    const auto number = engine::ParseNumber<int>(word);
    if (!number) throw Failure("{} must be a whole number, not '{}'", what, word);
    if (*number < min || *number > max) throw Failure("{} must be from {} to {}", what, min, max);
    return *number;
}

std::string Arguments::Rest() { return std::string(std::exchange(rest, {})); }

}  // namespace playtest
