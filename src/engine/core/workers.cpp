/*
 * Runs queued work on a fixed set of threads, which take it in order of arrival. One mutex guards
 * the queue and the count of unfinished work, and one condition variable announces changes to
 * both.
 */
#include "engine/core/workers.h"

#include <utility>

namespace engine {

Workers::Workers(int count) {
    for (int i = 0; i < count; ++i)
        threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
}

Workers::~Workers() {
    // All at once, or the others would go on through the queue while the first is being joined.
    for (std::jthread& thread : threads) thread.request_stop();
}

void Workers::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return unfinished == 0; });
}

void Workers::Enqueue(std::function<void()> work) {
    const std::scoped_lock lock(mutex);
    queue.push_back(std::move(work));
    ++unfinished;
    // Idle waiters share this condition variable, so waking just one thread might miss the
    // workers.
    changed.notify_all();
}

void Workers::Serve(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    // The wait can still return true after a stop if work is queued; the second test drops that
    // work.
    while (changed.wait(lock, stop, [this] { return !queue.empty(); }) && !stop.stop_requested()) {
        auto work = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        // The work and its captures are destroyed within this statement, outside the lock and
        // before it counts as finished.
        std::exchange(work, nullptr)();
        lock.lock();
        --unfinished;
        changed.notify_all();
    }
}

}  // namespace engine
