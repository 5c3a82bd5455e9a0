#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace netproxy {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// What happens to the datagrams going one way. A fraction is a chance per datagram, from 0 to 1.
struct Impairment {
    Milliseconds delay{0};   ///< Added to every datagram.
    Milliseconds jitter{0};  ///< Up to this much more or less, uniformly; a datagram never leaves early.
    /// Lets a datagram overtake the one before it when jitter says so. Otherwise it waits for that one,
    /// which lengthens the mean delay a little.
    bool reorder = false;
    double loss = 0;
    double duplicate = 0;  ///< A second copy follows, with a delay drawn anew.
    double truncate = 0;   ///< Cut to a random shorter length, perhaps empty.
    double corrupt = 0;    ///< One to four bytes at random places changed to other values.
};

/// What the proxy did to the datagrams going one way.
struct Counters {
    std::uint64_t received = 0;
    std::uint64_t delivered = 0;  ///< Copies included.
    std::uint64_t lost = 0;       ///< Dropped for the loss fraction.
    std::uint64_t duplicated = 0;
    std::uint64_t truncated = 0;
    std::uint64_t corrupted = 0;
    std::uint64_t overflowed = 0;  ///< Dropped because too many were held or too many clients came.
    std::uint64_t unsent = 0;      ///< Refused by the system when their time came, as when nobody listens.
};

/// Seeded, and the same on every platform, which the standard distributions are not.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine(seed) {}

    /// In [0, 1).
    double Fraction() { return static_cast<double>(engine() >> 11) * 0x1p-53; }
    bool Chance(double fraction) { return Fraction() < fraction; }
    /// In [0, bound), for a bound above zero.
    std::uint64_t Below(std::uint64_t bound) { return engine() % bound; }

private:
    std::mt19937_64 engine;
};

/// One copy of a datagram, and how long it waits before it leaves.
struct Delivery {
    Milliseconds after{};
    std::vector<std::byte> bytes;
};

/// What becomes of one datagram: nothing when it is lost, else one copy or two, damaged alike. Counts what it
/// decides, apart from `received`, `delivered` and `unsent`.
std::vector<Delivery> Impair(const Impairment& impairment, std::span<const std::byte> datagram,
                             Random& random, Counters& counters);

}  // namespace netproxy
