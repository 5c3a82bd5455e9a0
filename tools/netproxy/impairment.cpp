/*
 * Decides one datagram's fate in a fixed order: loss, cut, corruption, then duplication, with a
 * delay drawn for each copy. The draws come from the caller's generator, so adding or reordering
 * one shifts the later fates for a given seed.
 */
#include "netproxy/impairment.h"

#include <algorithm>

namespace netproxy {

namespace {

constexpr std::uint64_t kMostCorruptedBytes = 4;

Milliseconds DrawDelay(const Impairment& impairment, Random& random) {
    // Maps a draw in [0, 1) to a swing from -jitter up to jitter: delay 50, jitter 10 and draw
    // 0.25 give 45 ms.
    const Milliseconds swing = impairment.jitter * (2 * random.Fraction() - 1);
    return std::max(Milliseconds{0}, impairment.delay + swing);
}

}  // namespace

std::vector<Delivery> Impair(const Impairment& impairment, std::span<const std::byte> datagram,
                             Random& random, Counters& counters) {
    if (random.Chance(impairment.loss)) {
        ++counters.lost;
        return {};
    }
    std::vector<std::byte> bytes(datagram.begin(), datagram.end());
    // The chance is drawn before the empty test, so an empty datagram uses up that draw too;
    // Below(0) would divide by zero.
    if (random.Chance(impairment.truncate) && !bytes.empty()) {
        bytes.resize(random.Below(bytes.size()));
        ++counters.truncated;
    }
    if (random.Chance(impairment.corrupt) && !bytes.empty()) {
        const auto changes = 1 + random.Below(std::min<std::uint64_t>(bytes.size(), kMostCorruptedBytes));
        for (std::uint64_t i = 0; i < changes; ++i) {
            // A non-zero mask, so the byte always changes.
            bytes[random.Below(bytes.size())] ^= static_cast<std::byte>(1 + random.Below(255));
        }
        ++counters.corrupted;
    }
    std::vector<Delivery> copies;
    if (random.Chance(impairment.duplicate)) {
        copies.push_back({DrawDelay(impairment, random), bytes});
        ++counters.duplicated;
    }
    copies.push_back({DrawDelay(impairment, random), std::move(bytes)});
    return copies;
}

}  // namespace netproxy
