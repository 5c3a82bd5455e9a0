#pragma once

#include <memory>

namespace engine {

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};

/// Owns a pointer from a C library: `CHandle<SDL_Surface, SDL_FreeSurface>`.
template <class T, auto Free>
using CHandle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace engine
