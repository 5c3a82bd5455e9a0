#pragma once

#include <unistd.h>

#include <utility>

namespace server {

/// Owns a file or a socket. Negative stands for none.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}
    Descriptor(Descriptor&& other) noexcept : number(other.Release()) {}
    ~Descriptor() {
        if (number >= 0) close(number);
    }

    explicit operator bool() const { return number >= 0; }
    int Get() const { return number; }
    int Release() { return std::exchange(number, -1); }

private:
    int number;
};

}  // namespace server
