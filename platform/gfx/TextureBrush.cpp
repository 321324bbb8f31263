/*
 * Prepares a picture once, at construction, and turns it into a QBrush on each call of qtBrush.
 * The constructors all end in init, which cuts, converts or recolours the pixels into m_texture;
 * the wrap mode and transform are kept apart and applied only when a brush is built. They can
 * therefore change at any time without touching the pixels.
 */
#include "platform/gfx/TextureBrush.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/ImageAttributes.h"

#include <QPainter>

namespace Gdiplus {

TextureBrush::TextureBrush(const Image* image, WrapMode wrapMode)
    : Brush(BrushTypeTextureFill), m_wrapMode(wrapMode) {
    init(image, nullptr, nullptr);
}

TextureBrush::TextureBrush(const Image* image, WrapMode wrapMode, const RectF& dstRect)
    : Brush(BrushTypeTextureFill), m_wrapMode(wrapMode) {
    init(image, &dstRect, nullptr);
}

TextureBrush::TextureBrush(const Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes)
    : Brush(BrushTypeTextureFill) {
    init(image, &dstRect, imageAttributes);
}

TextureBrush::TextureBrush(const Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes)
    : Brush(BrushTypeTextureFill) {
    // Converts to a local that outlives the call, as init takes the rectangle by pointer and does
    // not keep it.
    const RectF r(dstRect);
    init(image, &r, imageAttributes);
}

void TextureBrush::init(const Image* image, const RectF* dstRect, const ImageAttributes* attributes) {
    // m_texture stays null after this failure, and qtBrush then answers with a transparent brush.
    if (!image || image->qimage().isNull()) {
        setStatus(InvalidParameter);
        return;
    }
    QImage source = image->qimage();
    // The rectangle picks the part of the picture the brush repeats.
    if (dstRect && !dstRect->IsEmptyArea())
        source = source.copy(QRectF(dstRect->X, dstRect->Y, dstRect->Width, dstRect->Height).toRect());
    // The brush keeps pixels of its own, as the picture may change later.
    m_texture = attributes ? attributes->apply(source)
                           : source.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy();
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode) {
    m_wrapMode = wrapMode;
    return Ok;
}

Status TextureBrush::SetTransform(const Matrix* matrix) {
    // A null matrix is refused and the former transform kept.
    if (!matrix)
        return InvalidParameter;
    m_transform = *matrix;
    return Ok;
}

Status TextureBrush::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    *matrix = m_transform;
    return Ok;
}

Status TextureBrush::ResetTransform() {
    return m_transform.Reset();
}

// This and the three methods below build on the current m_transform, with `order` passed through;
// a QBrush handed out earlier is not affected.
Status TextureBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    return m_transform.Multiply(matrix, order);
}

Status TextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    return m_transform.Translate(dx, dy, order);
}

Status TextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    return m_transform.Scale(sx, sy, order);
}

Status TextureBrush::RotateTransform(REAL angle, MatrixOrder order) {
    return m_transform.Rotate(angle, order);
}

QBrush TextureBrush::qtBrush(const QTransform&, const QRectF&) const {
    // A null texture has no size to tile with, so nothing is painted.
    if (m_texture.isNull())
        return QBrush(Qt::transparent);
    QImage tile = m_texture;
    const bool flipX = m_wrapMode == WrapModeTileFlipX || m_wrapMode == WrapModeTileFlipXY;
    const bool flipY = m_wrapMode == WrapModeTileFlipY || m_wrapMode == WrapModeTileFlipXY;
    if (flipX || flipY) {
        // One period of a flipping tiling: the picture and its mirror images.
        const int w = m_texture.width();
        const int h = m_texture.height();
        // A 10 x 6 picture becomes a 20 x 6 tile when flipped in x, 10 x 12 in y and 20 x 12 in
        // both. Qt then repeats the tile plainly, and neighbouring copies mirror each other.
        tile = QImage(w * (flipX ? 2 : 1), h * (flipY ? 2 : 1), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, and drawImage blends over them, so translucent parts
        // of the picture would show garbage without this.
        tile.fill(Qt::transparent);
        // The painter must be finished before the tile is used; it ends with this block, ahead of
        // the QBrush below.
        QPainter p(&tile);
        p.drawImage(0, 0, m_texture);
        if (flipX)
            p.drawImage(w, 0, m_texture.mirrored(true, false));
        if (flipY)
            p.drawImage(0, h, m_texture.mirrored(false, true));
        // The corner diagonal to the original is mirrored both ways, so that it matches both
        // neighbours.
        if (flipX && flipY)
            p.drawImage(w, h, m_texture.mirrored(true, true));
    }
    QBrush brush(tile);
    // Qt merges this matrix with the painter's own transformation, so the world transform passed
    // in is not needed here.
    brush.setTransform(m_transform.toQTransform());
    return brush;
}

} // namespace Gdiplus
