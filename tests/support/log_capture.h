#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test {

/// Collects what is logged while it lives.
class LogCapture {
public:
    /// The lines since the last call.
    std::vector<std::string> Take() {
        const std::scoped_lock lock(mutex);
        return std::exchange(lines, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
    engine::LogListener listener{[this](engine::LogLevel, std::string_view line) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(line);
    }};
};

}  // namespace test
