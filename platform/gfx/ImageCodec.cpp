/*
 * Serves encoder queries from one constant table that pairs each GDI+ codec description with a Qt
 * format name. A caller asks for the count and byte size, allocates a buffer to match and has the
 * descriptions copied into it. The class id it picks from there leads back to the Qt name through
 * the same table.
 */
#include "platform/gfx/ImageCodec.h"

#include <iterator>

namespace Gdiplus {

const GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};

namespace {

// Holds the Qt name beside the public record, not inside it, so callers receive only the info
// part.
struct Encoder {
    ImageCodecInfo info;
    const char* qtFormat;
};

constexpr DWORD kEncoderFlags = 0x00010001; // built in, can encode

const Encoder kEncoders[] = {
    {{{0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      {0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      L"Built-in BMP Codec",
      nullptr,
      L"BMP",
      L"*.BMP;*.DIB;*.RLE",
      L"image/bmp",
      kEncoderFlags,
      1,
      0,
      0,
      nullptr,
      nullptr},
     "bmp"},
    {{{0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      {0xb96b3cae, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      L"Built-in JPEG Codec",
      nullptr,
      L"JPEG",
      L"*.JPG;*.JPEG;*.JPE;*.JFIF",
      L"image/jpeg",
      kEncoderFlags,
      1,
      0,
      0,
      nullptr,
      nullptr},
     "jpeg"},
    {{{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      {0xb96b3caf, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}},
      L"Built-in PNG Codec",
      nullptr,
      L"PNG",
      L"*.PNG",
      L"image/png",
      kEncoderFlags,
      1,
      0,
      0,
      nullptr,
      nullptr},
     "png"},
};

// Taken from the table itself, so a new row changes the reported count and size together.
constexpr UINT kEncoderCount = static_cast<UINT>(std::size(kEncoders));

} // namespace

Status GetImageEncodersSize(UINT* numEncoders, UINT* size) {
    if (!numEncoders || !size)
        return InvalidParameter;
    *numEncoders = kEncoderCount;
    *size = static_cast<UINT>(kEncoderCount * sizeof(ImageCodecInfo));
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
    // The count must match exactly, but the buffer may be larger than needed. On failure nothing
    // is written.
    if (!encoders || numEncoders != kEncoderCount || size < kEncoderCount * sizeof(ImageCodecInfo))
        return InvalidParameter;
    // The copies share their string pointers with the table. These point to literals, so the
    // caller releases only its own buffer.
    for (UINT i = 0; i < kEncoderCount; ++i)
        encoders[i] = kEncoders[i].info;
    return Ok;
}

namespace detail {

// Matches the class id only; passing a FormatID from the table finds nothing.
const char* encoderFormat(const CLSID& clsid) {
    for (const Encoder& e : kEncoders)
        if (e.info.Clsid == clsid)
            return e.qtFormat;
    return nullptr;
}

} // namespace detail

} // namespace Gdiplus
