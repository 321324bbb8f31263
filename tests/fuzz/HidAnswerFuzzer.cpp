// A recorder's HID answer: any 64 bytes are checked and read for text
// without a read past the packet, and a valid one keeps its bounds.
#include "tests/support/hidfuzz/HidFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kvrtest::FuzzHidAnswer(data, size);
}
