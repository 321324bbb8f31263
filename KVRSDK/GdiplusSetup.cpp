/*
 * Records the started state in an atomic flag, which the encoder search neither reads nor needs,
 * and looks up an encoder by comparing MIME types in the drawing layer's list.
 */
#include "KVRSDK/GdiplusSetup.h"

#include <atomic>
#include <cwchar>
#include <vector>

namespace {
std::atomic<bool> g_started = false;
}

void StartGdiplus() {
    g_started = true;
}

void StopGdiplus() {
    g_started = false;
}

bool IsGdiplusStarted() {
    return g_started;
}

int GetEncoderClsid(const Gdiplus::WCHAR* mimeType, CLSID* clsid) {
    if (!mimeType || !clsid)
        return -1;
    UINT count = 0;
    UINT size = 0;
    // The size has to be asked for first, since it covers the texts behind the entries as well as
    // the entries themselves.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0 || count == 0)
        return -1;
    // The list and the texts it points to share one buffer of `size` bytes.
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        // The comparison is case-sensitive, so "IMAGE/PNG" finds nothing. On any -1 the caller's
        // class id is left unchanged.
        if (encoders[i].MimeType && std::wcscmp(encoders[i].MimeType, mimeType) == 0) {
            *clsid = encoders[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}
