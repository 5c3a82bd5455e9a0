#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// A seeded stream of numbers for play and art, never for secrets. The standard distributions differ between
/// libraries, so the ranges are mapped here: a seed gives the same numbers everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed) : generator(seed) {}

    /// From 0 up to, but not including, 1.
    float Unit() { return static_cast<float>(generator() >> 8) / (1 << 24); }
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    /// From 0 to `count` - 1.
    int Index(int count) { return static_cast<int>((generator() * static_cast<std::uint64_t>(count)) >> 32); }

private:
    std::mt19937 generator;
};

}  // namespace engine
