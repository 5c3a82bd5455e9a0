#pragma once

#include <exception>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

/// The loop's safety net. An exception that escapes a step, a routine or a listener ends that call alone:
/// the player keeps playing, and tests fail on the count.
class Faults {
public:
    template <class Call>
    void Guard(Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            Report(error.what());
        }
    }

    void Report(std::string_view problem) {
        Log(LogLevel::Error, problem);
        latest = problem;
        ++count;
    }

    int Count() const { return count; }
    const std::string& Latest() const { return latest; }

private:
    int count = 0;
    std::string latest;
};

}  // namespace engine
