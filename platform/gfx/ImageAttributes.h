// ImageAttributes: how DrawImage and texture brushes recolour a picture: a
// colour key range that becomes transparent, a 5x5 colour matrix applied to
// (red, green, blue, alpha, 1) row vectors of straight components in 0..1,
// and a gamma, in that order.
#pragma once

#include "platform/gfx/Color.h"

#include <QImage>

namespace Gdiplus {

struct ColorMatrix {
    REAL m[5][5];
};

class ImageAttributes {
public:
    ImageAttributes() = default;

    ImageAttributes* Clone() const { return new ImageAttributes(*this); }
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetGamma(REAL gamma, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearGamma(ColorAdjustType type = ColorAdjustTypeDefault);
    Status SetColorKey(const Color& colorLow, const Color& colorHigh,
                       ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type = ColorAdjustTypeDefault);
    Status GetLastStatus() const { return Ok; }

    bool isIdentity() const { return !m_hasMatrix && !m_hasGamma && !m_hasKey; }
    // The picture recoloured, as 32-bit premultiplied ARGB.
    QImage apply(const QImage& source) const;

private:
    bool keyed(QRgb pixel) const;

    ColorMatrix m_matrix{};
    ColorMatrixFlags m_matrixFlags = ColorMatrixFlagsDefault;
    bool m_hasMatrix = false;
    REAL m_gamma = 1.0f;
    bool m_hasGamma = false;
    Color m_keyLow;
    Color m_keyHigh;
    bool m_hasKey = false;
};

} // namespace Gdiplus
