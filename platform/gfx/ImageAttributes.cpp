/*
 * Keeps optional colour adjustments and applies them to a picture. The setters store a value and
 * raise its flag, the clearing methods lower the flag, and apply runs the active steps on each
 * pixel in a fixed order: colour key, matrix, gamma. The ColorAdjustType argument is ignored, so
 * one set of adjustments serves every type.
 */
#include "platform/gfx/ImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

Status ImageAttributes::SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode,
                                       ColorAdjustType) {
    if (!colorMatrix)
        return InvalidParameter;
    m_matrix = *colorMatrix;
    m_matrixFlags = mode;
    m_hasMatrix = true;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType) {
    m_hasMatrix = false;
    return Ok;
}

Status ImageAttributes::SetGamma(REAL gamma, ColorAdjustType) {
    if (gamma <= 0.0f)
        return InvalidParameter;
    m_gamma = gamma;
    m_hasGamma = true;
    return Ok;
}

Status ImageAttributes::ClearGamma(ColorAdjustType) {
    m_hasGamma = false;
    return Ok;
}

Status ImageAttributes::SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType) {
    m_keyLow = colorLow;
    m_keyHigh = colorHigh;
    m_hasKey = true;
    return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType) {
    m_hasKey = false;
    return Ok;
}

Status ImageAttributes::Reset(ColorAdjustType) {
    *this = ImageAttributes();
    return Ok;
}

// Both ends are included and alpha is not looked at. A channel whose low end lies above its high
// end matches nothing.
bool ImageAttributes::keyed(QRgb p) const {
    auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    return within(qRed(p), m_keyLow.GetR(), m_keyHigh.GetR()) &&
           within(qGreen(p), m_keyLow.GetG(), m_keyHigh.GetG()) &&
           within(qBlue(p), m_keyLow.GetB(), m_keyHigh.GetB());
}

QImage ImageAttributes::apply(const QImage& source) const {
    // Colours must not be premultiplied here, or the key and matrix would see values darkened by
    // alpha.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (isIdentity())
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Used directly as the exponent: 2.2 turns 0.5 into about 0.22.
    const float inverseGamma = m_gamma;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            if (m_hasKey && keyed(p)) {
                // Fully transparent, and the matrix offsets cannot bring it back.
                row[x] = 0;
                continue;
            }
            float v[4] = {qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f, qAlpha(p) / 255.0f};
            const bool gray = qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            if (m_hasMatrix && !(m_matrixFlags == ColorMatrixFlagsSkipGrays && gray)) {
                // A separate buffer, since every result needs all four old values. Row 4 is the
                // offset: 0.2 there adds 51 of 255.
                float out[4];
                for (int j = 0; j < 4; ++j)
                    out[j] = v[0] * m_matrix.m[0][j] + v[1] * m_matrix.m[1][j] + v[2] * m_matrix.m[2][j] +
                             v[3] * m_matrix.m[3][j] + m_matrix.m[4][j];
                std::copy(out, out + 4, v);
            }
            // Alpha is left alone. Clamping comes first because the matrix can yield negatives,
            // for which pow may give NaN.
            if (m_hasGamma)
                for (int j = 0; j < 3; ++j)
                    v[j] = std::pow(std::clamp(v[j], 0.0f, 1.0f), inverseGamma);
            auto channel = [](float f) {
                return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
            };
            row[x] = qRgba(channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3]));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace Gdiplus
