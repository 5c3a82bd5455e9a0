#pragma once

#include <string>
#include <string_view>

namespace playtest {

/// Reads a script line from left to right. A read throws `Failure`, naming `what`, when it finds no such
/// thing.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    bool AtEnd() const { return rest.empty(); }
    std::string Word(std::string_view what);
    float Number(std::string_view what);
    float NumberWithin(std::string_view what, float min, float max);
    int WholeWithin(std::string_view what, int min, int max);
    /// All that is left, without the white space around it. It may be empty.
    std::string Rest();

private:
    std::string_view rest;
};

}  // namespace playtest
