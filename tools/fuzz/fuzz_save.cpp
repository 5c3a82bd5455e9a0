/*
 * Passes each libFuzzer input to ReadSave, viewed as characters without copying.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/save_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadSave({reinterpret_cast<const char*>(data), size});
    return 0;
}
