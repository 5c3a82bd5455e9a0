/*
 * Sends each line to standard error and then to the registered listeners. One mutex guards both
 * the console and the list of listeners.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Logbook {
    Logbook() { console.set_pattern("%T.%e %^%l%$: %v"); }

    std::mutex mutex;
    // This `_st` sink does no locking of its own and depends on the logbook's mutex.
    spdlog::logger console{"console", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    // Points at the callbacks inside living `LogListener` objects, which therefore cannot be
    // copied.
    std::vector<const LogListener::Callback*> listeners;
};

Logbook& TheLogbook() {
    static Logbook logbook;
    return logbook;
}

spdlog::level::level_enum ToConsoleLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    Logbook& logbook = TheLogbook();
    const std::scoped_lock lock(logbook.mutex);
    // Passing the line as an argument keeps braces in it from being read as a format.
    logbook.console.log(ToConsoleLevel(level), "{}", line);
    // The lock is still held here, so a callback must not create or destroy a listener either.
    for (const auto* listener : logbook.listeners) (*listener)(level, line);
}

LogListener::LogListener(Callback callback) : callback(std::move(callback)) {
    const std::scoped_lock lock(TheLogbook().mutex);
    TheLogbook().listeners.push_back(&this->callback);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(TheLogbook().mutex);
    std::erase(TheLogbook().listeners, &callback);
}

}  // namespace engine
