// LinearGradientBrush: colours that change along a line, between two points
// or across a rectangle at an angle, shaped by blend factors or preset
// colours, optionally gamma corrected, and repeated beyond its ends by its
// wrap mode (tiling by default).
#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/GradientColors.h"
#include "platform/gfx/Matrix.h"

namespace Gdiplus {

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    // The gradient runs at `angle` degrees (clockwise from the x axis) so that
    // the rectangle's extreme corners take the two colours.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);

    Brush* Clone() const override { return new LinearGradientBrush(*this); }

    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return m_ramp.gammaCorrection() ? TRUE : FALSE; }
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    INT GetBlendCount() const { return m_ramp.blendCount(); }
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const { return m_ramp.presetCount(); }
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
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
    void setAngle(const RectF& rect, REAL angle);

    PointF m_start;
    PointF m_end;
    RectF m_rect;
    detail::GradientRamp m_ramp;
    WrapMode m_wrapMode = WrapModeTile;
    Matrix m_transform;
};

} // namespace Gdiplus
