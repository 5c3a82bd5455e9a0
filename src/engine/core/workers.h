#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Threads for slow work. The work must own what it uses and touch no scene; the main loop polls the future.
/// Destruction waits for work that has begun and drops the rest.
class Workers {
public:
    explicit Workers(int count);
    ~Workers();

    template <class Work>
    auto Run(Work work) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
        auto result = task->get_future();
        Enqueue([task] { (*task)(); });
        return result;
    }

    /// Blocks until all work is done. Called between simulated frames, it makes a run repeat exactly.
    void WaitUntilIdle();

private:
    void Enqueue(std::function<void()> work);
    void Serve(const std::stop_token& stop);

    std::mutex mutex;
    std::condition_variable_any changed;
    std::deque<std::function<void()>> queue;
    int unfinished = 0;
    std::vector<std::jthread> threads;  // Last, so that they are joined before the rest goes.
};

template <class Future>
bool IsReady(const Future& future) {
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
