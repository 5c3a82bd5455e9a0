#pragma once

#include <mutex>
#include <string_view>

#include "server/clock.h"
#include "server/recent_map.h"

namespace server {

/// Counts events by key, for a quarter of an hour from each key's first. Thread-safe, and bounded in size.
class Throttle {
public:
    static constexpr std::chrono::minutes kWindow{15};

    explicit Throttle(Clock clock) : clock(std::move(clock)) {}

    int Count(std::string_view key) const {
        const std::scoped_lock lock(mutex);
        const Tally* tally = tallies.Find(key);
        return tally && clock() < tally->end ? tally->count : 0;
    }

    /// Gives the count with this event.
    int Add(std::string_view key) {
        const std::scoped_lock lock(mutex);
        Tally& tally = tallies.Use(key);
        if (const Time now = clock(); now >= tally.end) tally = {now + kWindow};
        return ++tally.count;
    }

    void Clear(std::string_view key) {
        const std::scoped_lock lock(mutex);
        tallies.Erase(key);
    }

private:
    static constexpr std::size_t kKeyLimit = 50'000;

    struct Tally {
        Time end;
        int count = 0;
    };

    Clock clock;
    mutable std::mutex mutex;
    RecentMap<Tally> tallies{kKeyLimit};
};

}  // namespace server
