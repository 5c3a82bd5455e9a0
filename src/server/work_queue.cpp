/*
 * Queues jobs under one mutex and runs them outside it, on threads that stay for reuse. On
 * destruction `threads`, declared last, goes first and joins the workers while the other members
 * still exist.
 */
#include "server/work_queue.h"

namespace server {

WorkQueue::~WorkQueue() {
    const std::scoped_lock lock(mutex);
    closing = true;
    changed.notify_all();
}

bool WorkQueue::Post(std::function<void()> job) {
    const std::scoped_lock lock(mutex);
    if (waiting.size() >= waitingLimit) return false;
    // A woken thread counts as idle until it holds the mutex, hence the comparison with the
    // queue's length.
    if (waiting.size() >= idleThreads && threads.size() < threadLimit)
        threads.emplace_back([this] { Work(); });
    waiting.push_back(std::move(job));
    changed.notify_one();
    return true;
}

void WorkQueue::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        ++idleThreads;
        changed.wait(lock, [this] { return closing || !waiting.empty(); });
        --idleThreads;
        // Empty here means closing.
        if (waiting.empty()) return;
        const std::function<void()> job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace server
