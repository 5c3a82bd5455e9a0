#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// Runs jobs on a few threads, which are started only when there is work for them.
class WorkQueue {
public:
    WorkQueue(std::size_t threadLimit, std::size_t waitingLimit)
        : threadLimit(threadLimit), waitingLimit(waitingLimit) {}
    /// Runs the jobs that still wait.
    ~WorkQueue();

    /// False when too many wait already. A job must not throw.
    [[nodiscard]] bool Post(std::function<void()> job);

private:
    void Work();

    const std::size_t threadLimit;
    const std::size_t waitingLimit;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> waiting;
    std::size_t idleThreads = 0;
    bool closing = false;
    std::vector<std::jthread> threads;
};

}  // namespace server
