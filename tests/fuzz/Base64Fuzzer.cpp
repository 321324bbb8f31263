// Base64: any text decodes without harm, and the encoding of any bytes
// decodes back to them.
#include "KVRSDK/Base64.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray decoded = Base64Decode(bytes);
    if (decoded.size() > bytes.size())
        kvrfuzz::Fail("decoding made more bytes than characters");
    if (Base64Decode(Base64Encode(bytes)) != bytes)
        kvrfuzz::Fail("encoded bytes do not decode back");
    return 0;
}
