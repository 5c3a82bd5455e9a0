/*
 * Answers each libFuzzer input through one ServerRoutes, built once and kept between inputs.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/server_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ServerRoutes routes;
    routes.Answer({data, size});
    return 0;
}
