/*
 * Feeds libFuzzer's bytes to ReadRoomPackets, whose uncaught exceptions end the run as crashes.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/room_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadRoomPackets({data, size});
    return 0;
}
