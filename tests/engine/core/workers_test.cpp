/*
 * Checks that every future from Workers becomes ready, whether the pool is waited for or
 * destroyed.
 */
#include "engine/core/workers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Workers, HandBackResultsAndExceptionsByTheTimeTheyAreIdle) {
    Workers workers(2);
    auto failure = workers.Run([] { throw std::runtime_error("oops"); });
    // The capture cannot be copied, so Run has to move the task.
    auto result = workers.Run([owned = std::make_unique<int>(7)] { return *owned; });
    workers.WaitUntilIdle();
    ASSERT_TRUE(IsReady(failure) && IsReady(result));
    EXPECT_THROW(failure.get(), std::runtime_error);
    EXPECT_EQ(result.get(), 7);
}

TEST(Workers, DestructionLeavesNoFutureWaitingForever) {
    std::vector<std::future<void>> futures;
    {
        Workers workers(2);
        // Far more tasks than threads, so some are likely still queued when the pool is destroyed.
        for (int i = 0; i < 100; ++i) futures.push_back(workers.Run([] { std::this_thread::yield(); }));
    }
    for (const auto& future : futures) EXPECT_TRUE(IsReady(future));
}

}  // namespace
}  // namespace engine
