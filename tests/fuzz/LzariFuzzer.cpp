// The LZARI decoder: any coded buffer decodes without harm (its stated length
// is capped at 1 MiB here, so the harness stays within memory), and any bytes
// encoded decode back to themselves.
#include "app/Lzari.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr quint32 kMaxDecoded = 1 << 20;

// The coded buffer with its length field reduced below the cap.
QByteArray Capped(const std::uint8_t* data, std::size_t size) {
    QByteArray coded(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (coded.size() >= 4) {
        quint32 length = 0;
        for (int i = 0; i < 4; ++i)
            length |= quint32(static_cast<unsigned char>(coded[i])) << (8 * i);
        length %= kMaxDecoded;
        for (int i = 0; i < 4; ++i)
            coded[i] = static_cast<char>(length >> (8 * i));
    }
    return coded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray decoded;
    const QByteArray coded = Capped(data, size);
    if (lzari::Decode(coded, &decoded) && coded.size() >= 4 &&
        decoded.size() !=
            qsizetype(static_cast<unsigned char>(coded[0]) | static_cast<unsigned char>(coded[1]) << 8 |
                      static_cast<unsigned char>(coded[2]) << 16))
        kvrfuzz::Fail("a decoded buffer is not of its stated length");

    const QByteArray plain(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray back;
    if (!lzari::Decode(lzari::Encode(plain), &back) || back != plain)
        kvrfuzz::Fail("encoded bytes do not decode back");
    return 0;
}
