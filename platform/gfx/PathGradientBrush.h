// PathGradientBrush: colours that run from a centre point (centre colour) out
// to the boundary of a path (surround colours, one per boundary point or one
// for all), shaped by blend factors, preset colours and focus scales. The
// colours are computed per pixel along the ray from the centre, so the result
// is exact for ellipses and polygons; nothing is painted outside the path.
#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/GradientColors.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"

#include <vector>

namespace Gdiplus {

class PathGradientBrush : public Brush {
public:
    explicit PathGradientBrush(const GraphicsPath* path);
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);

    Brush* Clone() const override { return new PathGradientBrush(*this); }

    Status SetCenterColor(const Color& color);
    Status GetCenterColor(Color* color) const;
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point) { return SetCenterPoint(PointF(point)); }
    Status GetCenterPoint(PointF* point) const;
    Status GetCenterPoint(Point* point) const;
    // `count` in: colours given; out: colours taken. More colours than
    // boundary points is an error; fewer repeat the last one.
    Status SetSurroundColors(const Color* colors, INT* count);
    Status GetSurroundColors(Color* colors, INT* count) const;
    INT GetSurroundColorCount() const { return static_cast<INT>(m_surround.size()); }
    INT GetPointCount() const { return m_pointCount; }
    // Preset colours from the boundary (position 0) to the centre (1).
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const { return m_ramp.presetCount(); }
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    INT GetBlendCount() const { return m_ramp.blendCount(); }
    // The centre colour fills the path scaled about the centre by these.
    Status SetFocusScales(REAL xScale, REAL yScale);
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return m_ramp.gammaCorrection() ? TRUE : FALSE; }
    Status GetRectangle(RectF* rect) const;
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
    const QPainterPath* coverage() const override { return &m_worldPath; }

    // The colour the brush gives a point of brush space (tests and the
    // pixel loop share it).
    Color colorAt(const QPointF& p) const;

private:
    struct Edge {
        QPointF a;
        QPointF b;
        Color ca;
        Color cb;
    };

    void init(const QPainterPath& path);
    void rebuildEdges();
    void rebuildBuckets();
    void updateWorldPath() { m_worldPath = m_transform.toQTransform().map(m_path); }
    Color surroundColor(int pointIndex) const;
    int bucketOf(double angle) const;
    // The boundary crossing of the ray from the centre through p: the
    // distance factor s (p = centre + (q - centre) / s) and the colour there.
    bool boundaryHit(const QPointF& d, const std::vector<int>& candidates, double* s, Color* color) const;

    QPainterPath m_path;
    QPainterPath m_worldPath;
    INT m_pointCount = 0;
    std::vector<Edge> m_edges;
    std::vector<std::vector<int>> m_buckets;
    std::vector<Color> m_surround{Color(Color::White)};
    Color m_center{Color::Black};
    QPointF m_centerPoint;
    REAL m_focusX = 0.0f;
    REAL m_focusY = 0.0f;
    detail::GradientRamp m_ramp{Color(Color::White), Color(Color::Black)};
    WrapMode m_wrapMode = WrapModeClamp;
    Matrix m_transform;
};

} // namespace Gdiplus
