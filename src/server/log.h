#pragma once

#include <spdlog/logger.h>

namespace server {

/// Writes to standard error, from any thread. It is never given a field of a request.
spdlog::logger& Log();

}  // namespace server
