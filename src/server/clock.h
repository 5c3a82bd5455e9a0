#pragma once

#include <chrono>
#include <functional>

namespace server {

using Time = std::chrono::system_clock::time_point;

/// Tells the time. It is called from several threads.
using Clock = std::function<Time()>;

}  // namespace server
