// TextureBrush: fills with a picture repeated across the plane (flipped
// copies for the flipping wrap modes), placed by the brush transform and
// optionally recoloured by image attributes when the brush is made.
#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/Matrix.h"

#include <QImage>

namespace Gdiplus {

class Image;
class ImageAttributes;

class TextureBrush : public Brush {
public:
    explicit TextureBrush(const Image* image, WrapMode wrapMode = WrapModeTile);
    TextureBrush(const Image* image, WrapMode wrapMode, const RectF& dstRect);
    TextureBrush(const Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes = nullptr);
    TextureBrush(const Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes = nullptr);

    Brush* Clone() const override { return new TextureBrush(*this); }
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return m_wrapMode; }
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    QBrush qtBrush(const QTransform& worldToDevice, const QRectF& deviceArea) const override;

private:
    void init(const Image* image, const RectF* dstRect, const ImageAttributes* attributes);

    QImage m_texture;
    WrapMode m_wrapMode = WrapModeTile;
    Matrix m_transform;
};

} // namespace Gdiplus
