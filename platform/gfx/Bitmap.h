// Bitmap: an Image whose pixels can be made, read, written and locked. New
// bitmaps are transparent black; LockBits hands out a buffer with a stride in
// the requested pixel format and UnlockBits writes it back when locked for
// writing.
#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <QByteArray>

namespace Gdiplus {

struct BitmapData {
    UINT Width;
    UINT Height;
    INT Stride;
    ::Gdiplus::PixelFormat PixelFormat;
    void* Scan0;
    UINT_PTR Reserved;
};

class Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A copy of caller-owned pixels of the given layout.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0);
    explicit Bitmap(const WCHAR* filename, BOOL useIcm = FALSE);
    explicit Bitmap(const QString& filename, BOOL useIcm = FALSE);
    // A copy of a Qt image, kept in the closest pixel format.
    explicit Bitmap(const QImage& image);

    static Bitmap* FromFile(const WCHAR* filename, BOOL useIcm = FALSE);
    static Bitmap* FromFile(const QString& filename, BOOL useIcm = FALSE);
    // Decodes an encoded picture (PNG, JPEG, BMP, GIF) held in memory.
    static Bitmap* FromMemory(const void* data, size_t size);
    static Bitmap* FromMemory(const QByteArray& data);
    // A picture compiled into the program (platform/resources): a BITMAP
    // resource, or a resource of another type such as "PNG".
    static Bitmap* FromResource(UINT resourceId);
    static Bitmap* FromResource(const QString& type, UINT resourceId);

    Image* Clone() const override;
    Bitmap* Clone(const Rect& rect, PixelFormat format) const;
    Bitmap* Clone(const RectF& rect, PixelFormat format) const;
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) const;

    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    Status SetResolution(REAL xdpi, REAL ydpi);
    // One lock at a time; a null rectangle locks the whole bitmap.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData);
    Status UnlockBits(BitmapData* lockedData);

private:
    Bitmap() = default;

    QImage m_lockBuffer;
    Rect m_lockRect;
    UINT m_lockFlags = 0;
    bool m_locked = false;
};

} // namespace Gdiplus
