// The image encoders that Bitmap::Save knows (PNG, JPEG, BMP), listed the way
// GDI+ lists them, so that code can look an encoder up by MIME type and pass
// its class id and a JPEG quality to Save.
#pragma once

#include "platform/gfx/GdiplusEnums.h"

#include <cstdint>

// A Windows GUID, as the encoder list names encoders and parameters with them.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using CLSID = GUID;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

namespace Gdiplus {

using ULONG = std::uint32_t;

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

enum EncoderParameterValueType {
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};

// The quality parameter of the JPEG encoder: one Long value, 0 to 100.
extern const GUID EncoderQuality;

// The number of encoders and the size in bytes of the buffer that
// GetImageEncoders fills.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size);
Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

namespace detail {
// The Qt image format name ("png", "jpeg", "bmp") of an encoder class id, or
// null for an unknown one.
const char* encoderFormat(const CLSID& clsid);
} // namespace detail

} // namespace Gdiplus
