/*
 * Turns a playtest's text into numbered actions up front and later runs them in order, passing
 * both steps through one wrapper that adds the script's name and line to an error.
 */
#include "playtest/script.h"

#include "engine/core/text.h"

namespace playtest {
namespace {

template <class Call>
void AtLine(std::string_view script, int number, const Call& call) {
    try {
        call();
    } catch (const std::exception& error) {
        throw Failure("{}:{}: {}", script, number, error.what());
    }
}

}  // namespace

Script::Script(std::string name, std::string_view text) : name(std::move(name)) {
    int number = 0;
    for (const std::string_view written : engine::SplitLines(text)) {
        ++number;
        const std::string_view line = engine::Trim(written);
        if (line.empty() || line.starts_with('#')) continue;
        AtLine(this->name, number, [&] { lines.push_back({number, ParseCommand(line)}); });
    }
}

void Script::Run(const Stage& stage) const {
    for (const Line& line : lines) AtLine(name, line.number, [&] { line.action(stage); });
}

}  // namespace playtest
