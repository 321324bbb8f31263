/*
 * Loads, copies, turns and saves a picture whose pixels sit in a QImage beside their format,
 * resolution and status. Files and memory blocks are both decoded by Qt and end in adopt, which
 * settles the pixel format; a failed load throws nothing and leaves its reason in m_status.
 * Drawing goes through one counted painter, so each successful acquirePainter needs its
 * releasePainter, and RotateFlip refuses to work until the last user has let go.
 */
#include "platform/gfx/Image.h"

#include "platform/gfx/Bitmap.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTransform>
#include <cmath>

namespace Gdiplus {

namespace detail {

QImage::Format qtFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat32bppARGB:
        return QImage::Format_ARGB32;
    case PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    case PixelFormat24bppRGB:
        // GDI+ stores 24-bit pixels in memory as blue, green, red, which is Qt's BGR888 and not
        // RGB888.
        return QImage::Format_BGR888;
    default:
        return QImage::Format_Invalid;
    }
}

// Null gives an empty string, which load reports as FileNotFound and Save as InvalidParameter.
QString fromWide(const WCHAR* text) {
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace detail

namespace {

// The length of an inch in metres: dots per metre times this gives dots per inch, and dividing
// goes back.
constexpr double kInchesPerMeter = 0.0254;

// Rounded to two decimals, so 2835 dots per metre (72.009) give 72.01. A picture without a
// resolution counts as 96.
REAL dpiOf(int dotsPerMeter) {
    return dotsPerMeter > 0 ? static_cast<REAL>(std::round(dotsPerMeter * kInchesPerMeter * 100.0) / 100.0)
                            : 96.0f;
}

} // namespace

Image::Image(const WCHAR* filename, BOOL) {
    load(detail::fromWide(filename));
}

Image::Image(const QString& filename, BOOL) {
    load(filename);
}

Image::Image(const QImage& image, PixelFormat format) : m_image(image), m_format(format) {}

// The painter and its user count are left out, so a copy can be turned or drawn on while the
// original is busy.
Image::Image(const Image& other)
    : m_image(other.m_image.copy()), m_format(other.m_format), m_dpiX(other.m_dpiX), m_dpiY(other.m_dpiY),
      m_status(other.m_status) {}

Image::~Image() {
    if (m_painter)
        m_painter->end();
}

// The first user starts the painter and later ones share it. The count rises only on success, so a
// null result must not be matched by a release.
QPainter* Image::acquirePainter() {
    if (!m_painter) {
        auto painter = std::make_unique<QPainter>();
        if (m_image.isNull() || !painter->begin(&m_image))
            return nullptr;
        m_painter = std::move(painter);
    }
    ++m_painterUsers;
    return m_painter.get();
}

void Image::releasePainter() {
    // Forgotten at every release, even when others still draw, so that the next one sets the
    // painter up afresh.
    m_painterUser = nullptr;
    if (m_painterUsers > 0 && --m_painterUsers == 0) {
        m_painter->end();
        m_painter.reset();
    }
}

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
    return Bitmap::FromFile(filename, useEmbeddedColorManagement);
}

Image* Image::FromFile(const QString& filename, BOOL useEmbeddedColorManagement) {
    return Bitmap::FromFile(filename, useEmbeddedColorManagement);
}

// Whatever the file's own layout, the picture ends up as 32-bit ARGB if it has an alpha channel
// and as 32-bit RGB if not. A null image after the conversion is reported as OutOfMemory.
void Image::adopt(const QImage& decoded) {
    const bool alpha = decoded.hasAlphaChannel();
    m_format = alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    m_image = decoded.convertToFormat(detail::qtFormat(m_format));
    m_dpiX = dpiOf(decoded.dotsPerMeterX());
    m_dpiY = dpiOf(decoded.dotsPerMeterY());
    m_status = m_image.isNull() ? OutOfMemory : Ok;
}

void Image::load(const QString& filename) {
    if (filename.isEmpty() || !QFileInfo::exists(filename)) {
        m_status = FileNotFound;
        return;
    }
    QImageReader reader(filename);
    // The pixels stay as stored; an orientation noted in the file's metadata is not applied.
    reader.setAutoTransform(false);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        m_status = UnknownImageFormat;
        return;
    }
    adopt(decoded);
}

void Image::loadData(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        m_status = data.isEmpty() ? InvalidParameter : UnknownImageFormat;
        return;
    }
    adopt(decoded);
}

Image* Image::Clone() const {
    return new Image(*this);
}

Status Image::GetBounds(RectF* rect, Unit* unit) const {
    if (!rect || !unit)
        return InvalidParameter;
    *rect = RectF(0, 0, static_cast<REAL>(m_image.width()), static_cast<REAL>(m_image.height()));
    *unit = UnitPixel;
    return Ok;
}

Status Image::RotateFlip(RotateFlipType type) {
    if (m_image.isNull())
        return InvalidParameter;
    // The pixels are replaced: not while a Graphics draws on them.
    if (m_painter)
        return ObjectBusy;
    // The low two bits count clockwise quarter turns and bit 4 asks for a horizontal flip
    // afterwards: 5 turns by 90 degrees, then mirrors left to right.
    const int quarterTurns = static_cast<int>(type) & 3;
    const bool flipX = (static_cast<int>(type) & 4) != 0;
    QImage result = m_image;
    if (quarterTurns != 0)
        result = result.transformed(QTransform().rotate(90.0 * quarterTurns));
    if (flipX)
        result = result.mirrored(true, false);
    // Turning may change the QImage layout; m_format must keep describing the pixels.
    m_image = result.convertToFormat(detail::qtFormat(m_format));
    return Ok;
}

Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* params) {
    return Save(detail::fromWide(filename), clsidEncoder, params);
}

Status Image::Save(const QString& filename, const CLSID* clsidEncoder, const EncoderParameters* params) {
    if (filename.isEmpty() || !clsidEncoder || m_image.isNull())
        return InvalidParameter;
    const char* format = detail::encoderFormat(*clsidEncoder);
    if (!format)
        return UnknownImageFormat;
    // -1 leaves the encoder's default quality. If several entries match, the last one wins.
    int quality = -1;
    if (params) {
        for (UINT i = 0; i < params->Count; ++i) {
            const EncoderParameter& p = params->Parameter[i];
            if (p.Guid == EncoderQuality && p.NumberOfValues >= 1 && p.Value)
                quality = static_cast<int>(*static_cast<const ULONG*>(p.Value));
        }
    }
    QImage out = m_image;
    // Set on a copy, so the picture itself is unchanged; 96 dpi is written as 3780 dots per metre.
    out.setDotsPerMeterX(static_cast<int>(std::lround(m_dpiX / kInchesPerMeter)));
    out.setDotsPerMeterY(static_cast<int>(std::lround(m_dpiY / kInchesPerMeter)));
    QSaveFile file(filename);
    if (!file.open(QIODevice::WriteOnly))
        return AccessDenied;
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(std::min(quality, 100));
    if (!writer.write(out)) {
        // Drops the unfinished output, so a file already under that name survives a failed write.
        file.cancelWriting();
        return Win32Error;
    }
    return file.commit() ? Ok : Win32Error;
}

} // namespace Gdiplus
