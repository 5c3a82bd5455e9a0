#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "playtest/commands.h"

namespace playtest {

/// A playtest: one command a line, with `#` starting a comment line. Whatever goes wrong is thrown as a
/// `Failure` that reads "NAME:LINE: reason".
class Script {
public:
    /// Checks every line, so that a slip near the end does not cost a whole run.
    Script(std::string name, std::string_view text);

    void Run(const Stage& stage) const;

private:
    struct Line {
        int number;
        Action action;
    };

    std::string name;
    std::vector<Line> lines;
};

}  // namespace playtest
