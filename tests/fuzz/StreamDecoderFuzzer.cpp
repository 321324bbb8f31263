// The recorder's data stream in every framing and key class: byte 0 picks the
// device kind and mode, byte 1 the block sizes, the rest is the stream; the
// decoder's pending bytes and samples per block stay within their bounds.
#include "tests/support/hidfuzz/HidFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kvrtest::FuzzStreamDecoder(data, size);
}
