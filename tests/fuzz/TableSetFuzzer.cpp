// The byte form of tables that the reader process hands back: any bytes
// decode or are refused without harm, and decoded tables encode to the same
// bytes.
#include "platform/db/TableSetCodec.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto tables = platform::db::DecodeTables(bytes);
    if (tables && platform::db::EncodeTables(*tables) != bytes)
        kvrfuzz::Fail("decoded tables do not encode to their bytes");
    return 0;
}
