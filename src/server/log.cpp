/*
 * Builds the one logger on the first call; the language makes that initialization happen once,
 * even between threads.
 */
#include "server/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace server {

spdlog::logger& Log() {
    static spdlog::logger logger = [] {
        spdlog::logger made("server", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made.set_pattern("%Y-%m-%d %T.%e %n %^%l%$: %v");
        return made;
    }();
    return logger;
}

}  // namespace server
