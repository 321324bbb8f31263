/*
 * Holds pixels in a QImage and reports failure through the inherited status, so constructors and
 * factories still yield an object whose status callers must check. Pixel access works on that
 * image directly, while locking goes through a second one: LockBits copies or blanks the region in
 * the requested format, and UnlockBits converts it back and stores it. The lock rectangle, flags
 * and buffer live in the object between the two calls, so a second lock is refused until the first
 * is released. The static factories and Clone return objects made with new, which the caller owns.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/resources/Resources.h"

#include <cstring>

namespace Gdiplus {

namespace {

// Formats without a direct counterpart here, such as indexed or greyscale ones, become 32-bit
// ARGB, which keeps any alpha.
PixelFormat closestFormat(QImage::Format format) {
    switch (format) {
    case QImage::Format_ARGB32_Premultiplied:
        return PixelFormat32bppPARGB;
    case QImage::Format_RGB32:
        return PixelFormat32bppRGB;
    case QImage::Format_BGR888:
        return PixelFormat24bppRGB;
    default:
        return PixelFormat32bppARGB;
    }
}

// Both images must have the same whole-byte pixel layout and the target must have room, since
// bytes are copied without conversion or clipping. At x = 10 in a 24-bit image each row starts 30
// bytes in.
void copyRows(const QImage& from, QImage& to, const QPoint& at) {
    const size_t rowBytes = static_cast<size_t>(from.width()) * (static_cast<size_t>(from.depth()) / 8);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) +
                        static_cast<size_t>(at.x()) * (static_cast<size_t>(to.depth()) / 8),
                    from.constScanLine(y), rowBytes);
}

} // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
    m_format = format;
    const QImage::Format qt = detail::qtFormat(format);
    if (width <= 0 || height <= 0 || qt == QImage::Format_Invalid) {
        m_status = InvalidParameter;
        return;
    }
    m_image = QImage(width, height, qt);
    if (m_image.isNull()) {
        m_status = OutOfMemory;
        return;
    }
    // QImage leaves new pixels uninitialised; zero is transparent black, or plain black in formats
    // without alpha.
    m_image.fill(0);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* scan0)
    : Bitmap(width, height, format) {
    if (m_status != Ok || !scan0)
        return;
    // This QImage only wraps the caller's memory; the deep copy lets the caller free it after
    // construction.
    const QImage source(scan0, width, height, stride, detail::qtFormat(format));
    m_image = source.copy();
}

Bitmap::Bitmap(const WCHAR* filename, BOOL) {
    load(detail::fromWide(filename));
}

Bitmap::Bitmap(const QString& filename, BOOL) {
    load(filename);
}

Bitmap::Bitmap(const QImage& image) {
    if (image.isNull()) {
        m_status = InvalidParameter;
        return;
    }
    m_format = closestFormat(image.format());
    m_image = image.convertToFormat(detail::qtFormat(m_format));
}

Bitmap* Bitmap::FromFile(const WCHAR* filename, BOOL useIcm) {
    return new Bitmap(filename, useIcm);
}

Bitmap* Bitmap::FromFile(const QString& filename, BOOL useIcm) {
    return new Bitmap(filename, useIcm);
}

Bitmap* Bitmap::FromMemory(const void* data, size_t size) {
    if (!data)
        return FromMemory(QByteArray());
    return FromMemory(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
}

Bitmap* Bitmap::FromMemory(const QByteArray& data) {
    auto* bitmap = new Bitmap();
    bitmap->loadData(data);
    return bitmap;
}

Bitmap* Bitmap::FromResource(UINT resourceId) {
    return FromResource(QStringLiteral("BITMAP"), resourceId);
}

Bitmap* Bitmap::FromResource(const QString& type, UINT resourceId) {
    const QByteArray data = platform::resources::Load(type, resourceId);
    auto* bitmap = FromMemory(data);
    // Set after decoding, so that a missing or empty resource reports this status whatever the
    // decoder left.
    if (data.isEmpty())
        bitmap->m_status = InvalidParameter;
    return bitmap;
}

Image* Bitmap::Clone() const {
    return new Bitmap(*this);
}

// The rectangle must lie wholly inside the bitmap; it is not clipped. On failure the result is an
// empty bitmap with an error status, not null.
Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const {
    auto* copy = new Bitmap();
    const QImage::Format qt = detail::qtFormat(format);
    const QRect area(rect.X, rect.Y, rect.Width, rect.Height);
    if (m_image.isNull() || qt == QImage::Format_Invalid || !m_image.rect().contains(area) ||
        area.isEmpty()) {
        copy->m_status = InvalidParameter;
        return copy;
    }
    copy->m_image = m_image.copy(area).convertToFormat(qt);
    copy->m_format = format;
    copy->m_dpiX = m_dpiX;
    copy->m_dpiY = m_dpiY;
    return copy;
}

Bitmap* Bitmap::Clone(const RectF& rect, PixelFormat format) const {
    // The casts drop fractions: a width of 10.9 becomes 10.
    return Clone(Rect(static_cast<INT>(rect.X), static_cast<INT>(rect.Y), static_cast<INT>(rect.Width),
                      static_cast<INT>(rect.Height)),
                 format);
}

Bitmap* Bitmap::Clone(INT x, INT y, INT width, INT height, PixelFormat format) const {
    return Clone(Rect(x, y, width, height), format);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
    if (!color || !m_image.valid(x, y))
        return InvalidParameter;
    const QColor c = m_image.pixelColor(x, y);
    *color = Color(static_cast<BYTE>(c.alpha()), static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
                   static_cast<BYTE>(c.blue()));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
    if (!m_image.valid(x, y))
        return InvalidParameter;
    m_image.setPixelColor(x, y, QColor(color.GetR(), color.GetG(), color.GetB(), color.GetA()));
    return Ok;
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi) {
    if (xdpi <= 0 || ydpi <= 0)
        return InvalidParameter;
    m_dpiX = xdpi;
    m_dpiY = ydpi;
    return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedData) {
    if (!lockedData || m_image.isNull())
        return InvalidParameter;
    if (m_locked)
        return WrongState;
    const Rect area = rect ? *rect : Rect(0, 0, m_image.width(), m_image.height());
    const QImage::Format qt = detail::qtFormat(format);
    if (qt == QImage::Format_Invalid || area.Width <= 0 || area.Height <= 0 || area.X < 0 || area.Y < 0 ||
        area.GetRight() > m_image.width() || area.GetBottom() > m_image.height())
        return InvalidParameter;
    const QRect region(area.X, area.Y, area.Width, area.Height);
    if (flags & ImageLockModeRead)
        m_lockBuffer = m_image.copy(region).convertToFormat(qt);
    else
        m_lockBuffer = QImage(region.size(), qt);
    if (m_lockBuffer.isNull())
        return OutOfMemory;
    // A write-only lock starts from zero rather than the current pixels, and the whole region is
    // written back, so whatever the caller leaves untouched ends up zero.
    if (!(flags & ImageLockModeRead))
        m_lockBuffer.fill(0);
    if (flags & ImageLockModeUserInputBuf) {
        if (!lockedData->Scan0)
            return InvalidParameter;
        // The caller's buffer: fill it and read it back on unlock.
        QImage user(static_cast<uchar*>(lockedData->Scan0), area.Width, area.Height, lockedData->Stride, qt);
        copyRows(m_lockBuffer, user, QPoint(0, 0));
    } else {
        // This pointer leads into the lock buffer, so it is valid only until UnlockBits drops that
        // buffer.
        lockedData->Scan0 = m_lockBuffer.bits();
        lockedData->Stride = static_cast<INT>(m_lockBuffer.bytesPerLine());
    }
    lockedData->Width = static_cast<UINT>(area.Width);
    lockedData->Height = static_cast<UINT>(area.Height);
    lockedData->PixelFormat = format;
    lockedData->Reserved = 0;
    // Recorded only once everything has succeeded, so a failed lock needs no unlock.
    m_lockRect = area;
    m_lockFlags = flags;
    m_locked = true;
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* lockedData) {
    if (!lockedData)
        return InvalidParameter;
    if (!m_locked)
        return WrongState;
    m_locked = false;
    if (m_lockFlags & ImageLockModeWrite) {
        // With a caller-supplied buffer, Scan0 and Stride are read again here, so both must still
        // describe that buffer; the size and format come from the lock itself.
        QImage written = m_lockBuffer;
        if (m_lockFlags & ImageLockModeUserInputBuf)
            written = QImage(static_cast<const uchar*>(lockedData->Scan0), m_lockRect.Width,
                             m_lockRect.Height, lockedData->Stride, m_lockBuffer.format())
                          .copy();
        // copyRows needs equal layouts, so the pixels first return to the bitmap's own format.
        copyRows(written.convertToFormat(m_image.format()), m_image, QPoint(m_lockRect.X, m_lockRect.Y));
    }
    m_lockBuffer = QImage();
    return Ok;
}

} // namespace Gdiplus
