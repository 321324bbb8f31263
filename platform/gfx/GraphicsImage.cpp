// Graphics: drawing pictures.
#include "platform/gfx/Graphics.h"

#include <cmath>

namespace Gdiplus {

namespace {

// Callers test this before they read the size or resolution of an image, so the calculations that
// follow never start from a null pointer or an empty picture.
bool usable(const Image* image) {
    return image && image->GetLastStatus() == Ok && !image->qimage().isNull();
}

// Each axis is scaled by its own resolution. If pixelsPerUnit gives 96 across and 48 down, a
// source of 2 by 2 units becomes 192 by 96 pixels.
QRectF sourceInPixels(const Image* image, REAL x, REAL y, REAL w, REAL h, Unit unit) {
    const double sx = pixelsPerUnit(unit, image->GetHorizontalResolution());
    const double sy = pixelsPerUnit(unit, image->GetVerticalResolution());
    return QRectF(x * sx, y * sy, w * sx, h * sy);
}

} // namespace

// Every DrawImage overload ends here. dest is in world coordinates and source in image pixels; a
// null attributes pointer means no colour changes.
Status Graphics::drawImageRect(Image* image, const QRectF& dest, const QRectF& source,
                               const ImageAttributes* attributes) {
    if (!usable(image))
        return InvalidParameter;
    if (!activate())
        return WrongState;
    QImage picture = image->qimage();
    QRectF from = source;
    if (attributes && !attributes->isIdentity()) {
        // Only the needed pixels are copied and adjusted. toAlignedRect rounds outward, so partly
        // covered edge pixels are kept, and the source is then shifted to the copy's origin: a
        // left edge of 10.5 starts the copy at 10 and becomes 0.5.
        const QRect area = source.toAlignedRect().intersected(picture.rect());
        picture = attributes->apply(picture.copy(area));
        from = source.translated(-area.topLeft());
    }
    const QTransform toDevice = worldToDevice(Target::Raster);
    const bool smooth = m_state.interpolation != InterpolationModeNearestNeighbor;
    const QRectF deviceRect = toDevice.mapRect(dest);
    // Counts as shrinking once either axis drops below two thirds of the source: 300 pixels onto
    // 200 does not qualify, onto 199 does.
    const bool shrinking =
        deviceRect.width() * 1.5 < from.width() || deviceRect.height() * 1.5 < from.height();
    // Rotation and shear are excluded because the scaled picture is placed in an upright device
    // rectangle. Sizes below one pixel are left out, as rounding could give an empty picture.
    if (smooth && shrinking && toDevice.type() <= QTransform::TxScale && deviceRect.width() >= 1 &&
        deviceRect.height() >= 1 && dest.width() > 0 && dest.height() > 0) {
        // Qt filters only bilinearly under a transform; shrink with area
        // averaging first so that large photos stay smooth.
        const QImage part = picture.copy(from.toAlignedRect());
        const QImage scaled =
            part.scaled(deviceRect.size().toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // deviceRect already includes the world transform, so the painter must not apply it again.
        // Other drawing calls set their own transform first.
        m_painter->setTransform(QTransform());
        m_painter->drawImage(deviceRect, scaled);
        return Ok;
    }
    applyTransform(Target::Raster);
    m_painter->drawImage(dest, picture, from);
    return Ok;
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y) {
    if (!usable(image))
        return InvalidParameter;
    // The picture keeps its physical size: its pixels at its own resolution.
    const double page = pageFactor();
    // A picture 300 pixels wide at 150 dpi on a 96 dpi target is 300 * 96 / 150 = 192 wide with a
    // page factor of 1, and 96 with a factor of 2.
    const double w = image->GetWidth() * (m_dpiX / image->GetHorizontalResolution()) / page;
    const double h = image->GetHeight() * (m_dpiY / image->GetVerticalResolution()) / page;
    return drawImageRect(image, QRectF(x, y, w, h), QRectF(0, 0, image->GetWidth(), image->GetHeight()),
                         nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y));
}

// The whole picture is stretched to the given rectangle; its proportions are not kept.
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height) {
    if (!usable(image))
        return InvalidParameter;
    return drawImageRect(image, QRectF(x, y, width, height),
                         QRectF(0, 0, image->GetWidth(), image->GetHeight()), nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                     static_cast<REAL>(height));
}

Status Graphics::DrawImage(Image* image, const RectF& r) {
    return DrawImage(image, r.X, r.Y, r.Width, r.Height);
}

Status Graphics::DrawImage(Image* image, const Rect& r) {
    return DrawImage(image, r.X, r.Y, r.Width, r.Height);
}

// The two unnamed pointers are accepted but ignored, so no callback is ever made.
Status Graphics::DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth,
                           REAL srcheight, Unit srcUnit, const ImageAttributes* imageAttributes, void*,
                           void*) {
    if (!usable(image))
        return InvalidParameter;
    return drawImageRect(image, QRectF(destRect.X, destRect.Y, destRect.Width, destRect.Height),
                         sourceInPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit), imageAttributes);
}

Status Graphics::DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth,
                           INT srcheight, Unit srcUnit, const ImageAttributes* imageAttributes,
                           void* callback, void* callbackData) {
    return DrawImage(image, RectF(destRect), static_cast<REAL>(srcx), static_cast<REAL>(srcy),
                     static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight), srcUnit, imageAttributes,
                     callback, callbackData);
}

// The chosen part keeps its physical size. The size is taken from the source after conversion to
// pixels, so srcUnit affects both what is cut out and how large it appears.
Status Graphics::DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                           Unit srcUnit) {
    if (!usable(image))
        return InvalidParameter;
    const QRectF source = sourceInPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit);
    const double page = pageFactor();
    const double w = source.width() * (m_dpiX / image->GetHorizontalResolution()) / page;
    const double h = source.height() * (m_dpiY / image->GetVerticalResolution()) / page;
    return drawImageRect(image, QRectF(x, y, w, h), source, nullptr);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                           Unit srcUnit) {
    return DrawImage(image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(srcx),
                     static_cast<REAL>(srcy), static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight),
                     srcUnit);
}

} // namespace Gdiplus
