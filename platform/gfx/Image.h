// Image: a raster picture in one of GDI+'s pixel formats (32-bit
// premultiplied ARGB, 32-bit ARGB, 32-bit RGB, 24-bit RGB) with its
// resolution, loaded from PNG, JPEG, BMP or GIF files or memory and saved as
// PNG, JPEG (with quality) or BMP. The pixels live in a QImage of the matching
// layout, which the platform boundary may use directly.
#pragma once

#include "platform/gfx/GdiplusTypes.h"
#include "platform/gfx/ImageCodec.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

namespace Gdiplus {

class Image {
public:
    // A picture from a file; GetLastStatus tells whether it loaded.
    explicit Image(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    explicit Image(const QString& filename, BOOL useEmbeddedColorManagement = FALSE);
    // Copies hold their own pixels. Pictures are not assigned (a Graphics may
    // be drawing on one).
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromFile(const QString& filename, BOOL useEmbeddedColorManagement = FALSE);

    virtual Image* Clone() const;
    UINT GetWidth() const { return static_cast<UINT>(m_image.width()); }
    UINT GetHeight() const { return static_cast<UINT>(m_image.height()); }
    PixelFormat GetPixelFormat() const { return m_format; }
    REAL GetHorizontalResolution() const { return m_dpiX; }
    REAL GetVerticalResolution() const { return m_dpiY; }
    Status GetBounds(RectF* rect, Unit* unit) const;
    Status GetLastStatus() const { return m_status; }
    Status RotateFlip(RotateFlipType type);
    // Writes the picture with the encoder of `clsidEncoder` (see
    // GetImageEncoders); a JPEG takes EncoderQuality from `params`. The file
    // is written under a temporary name and renamed into place.
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params = nullptr);
    Status Save(const QString& filename, const CLSID* clsidEncoder,
                const EncoderParameters* params = nullptr);

    // The pixels, for the platform boundary (windows, printing, tests).
    const QImage& qimage() const { return m_image; }
    QImage& qimage() { return m_image; }

    // Qt lets one painter at a time work on a picture while GDI+ allows many
    // Graphics: they share this painter, and the one that last drew is
    // remembered so that the next one re-applies its own settings.
    QPainter* acquirePainter();
    void releasePainter();
    const void* painterUser() const { return m_painterUser; }
    void setPainterUser(const void* user) { m_painterUser = user; }

protected:
    Image() = default;
    Image(const QImage& image, PixelFormat format);
    void load(const QString& filename);
    void loadData(const QByteArray& data);
    void adopt(const QImage& decoded);
    void setStatus(Status status) { m_status = status; }

    QImage m_image;
    PixelFormat m_format = PixelFormatUndefined;
    REAL m_dpiX = 96.0f;
    REAL m_dpiY = 96.0f;
    Status m_status = Ok;

private:
    std::unique_ptr<QPainter> m_painter;
    int m_painterUsers = 0;
    const void* m_painterUser = nullptr;
};

namespace detail {
// The QImage layout of a pixel format (Format_Invalid for an unknown one).
QImage::Format qtFormat(PixelFormat format);
QString fromWide(const WCHAR* text);
} // namespace detail

} // namespace Gdiplus
