/*
 * Fills an area with colours that depend on where a point lies between a centre and the path
 * boundary, along the ray through that point. The path is flattened into straight edges with a
 * colour at each end, indexed by the angle at which the centre sees them. For each pixel, colorAt
 * finds the edge its ray crosses, turns the distance into t (0 on the boundary, 1 at the centre)
 * and lets the ramp pick the colour. Edges and buckets stay in brush space, so a new transform
 * only remaps m_worldPath, while new surround colours rebuild the edges and a new centre the
 * buckets.
 */
#include "platform/gfx/PathGradientBrush.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Each bucket covers 360 / 256, about 1.4 degrees of direction around the centre.
constexpr int kBuckets = 256;
constexpr int kCurveSteps = 16;
// The largest side of the pixel block a fill computes.
constexpr int kMaxSide = 8192;

double cross(const QPointF& a, const QPointF& b) {
    return a.x() * b.y() - a.y() * b.x();
}

QPointF cubicAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t) {
    const double u = 1.0 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Shoelace centroid over the subpaths together. The summed cross products give twice the signed
// area, hence the divisor 3 * area instead of 6. The unit square gives area 2 and sum (3, 3), so
// (0.5, 0.5). A path without area, such as a line or an empty path, would divide by zero and takes
// the middle of its bounds.
QPointF centroidOf(const QPainterPath& path) {
    double area = 0.0;
    QPointF sum;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF& a = polygon[i];
            // The modulo joins the last point to the first; if the polygon already repeats its
            // first point, that extra pair has a cross product of 0 and adds nothing.
            const QPointF& b = polygon[(i + 1) % polygon.size()];
            const double c = cross(a, b);
            area += c;
            sum += (a + b) * c;
        }
    }
    if (std::abs(area) < 1e-9)
        return path.boundingRect().center();
    return sum / (3.0 * area);
}

template <typename P> QPainterPath polygonPath(const P* points, INT count) {
    QPainterPath path;
    if (!points || count < 2)
        return path;
    path.moveTo(points[0].X, points[0].Y);
    for (INT i = 1; i < count; ++i)
        path.lineTo(points[i].X, points[i].Y);
    path.closeSubpath();
    return path;
}

ARGB premultiplied(const Color& c) {
    const unsigned a = c.GetA();
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. A channel of 255
    // gives exactly the alpha, so no channel exceeds it, as the premultiplied format requires.
    auto mul = [a](unsigned v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul(c.GetR()) << 16) | (mul(c.GetG()) << 8) | mul(c.GetB());
}

} // namespace

PathGradientBrush::PathGradientBrush(const GraphicsPath* path) : Brush(BrushTypePathGradient) {
    init(path ? path->toQPainterPath() : QPainterPath());
    if (!path)
        setStatus(InvalidParameter);
}

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode)
    : Brush(BrushTypePathGradient), m_wrapMode(wrapMode) {
    init(polygonPath(points, count));
    if (count < 2)
        setStatus(InvalidParameter);
}

PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode)
    : Brush(BrushTypePathGradient), m_wrapMode(wrapMode) {
    init(polygonPath(points, count));
    if (count < 2)
        setStatus(InvalidParameter);
}

// The centre must be set before rebuildEdges, which ends by sorting the edges into buckets around
// it.
void PathGradientBrush::init(const QPainterPath& path) {
    m_path = path;
    m_centerPoint = centroidOf(path);
    updateWorldPath();
    rebuildEdges();
}

// Indexes past the end take the last colour, so one colour serves the whole boundary. This relies
// on m_surround not being empty: it starts with one colour and SetSurroundColors refuses a count
// below 1.
Color PathGradientBrush::surroundColor(int pointIndex) const {
    return m_surround[static_cast<size_t>(
        std::clamp<int>(pointIndex, 0, static_cast<int>(m_surround.size()) - 1))];
}

// Walks the path elements and numbers the points through all subpaths, so that surround colour i
// belongs to point i. A move or line uses one number and a curve three, its two control points
// included. The final count limits what SetSurroundColors accepts.
void PathGradientBrush::rebuildEdges() {
    m_edges.clear();
    m_pointCount = 0;
    int index = 0;
    QPointF start;
    Color startColor;
    QPointF last;
    Color lastColor;
    // An open figure gets the missing edge back to its start, since a ray leaving through the gap
    // would otherwise find no boundary.
    auto closeSubpath = [&]() {
        if (last != start)
            m_edges.push_back({last, start, lastColor, startColor});
    };
    const int n = m_path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = m_path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            if (i > 0)
                closeSubpath();
            start = last = p;
            startColor = lastColor = surroundColor(index++);
        } else if (e.isLineTo()) {
            // Qt closes a figure with a line back to its start: not a point.
            const bool closing = (p == start) && (i + 1 == n || m_path.elementAt(i + 1).isMoveTo());
            // A square stored as one move and four lines therefore has 4 points, not 5. A line
            // that touches the start in the middle of a figure still counts as a point.
            const Color c = closing ? startColor : surroundColor(index++);
            m_edges.push_back({last, p, lastColor, c});
            last = p;
            lastColor = c;
        } else if (e.isCurveTo() && i + 2 < n) {
            const QPointF c1 = p;
            const QPointF c2(m_path.elementAt(i + 1).x, m_path.elementAt(i + 1).y);
            const QPointF end(m_path.elementAt(i + 2).x, m_path.elementAt(i + 2).y);
            // Skips the numbers of the two control points; their surround colours are not used,
            // only the one of the curve's end.
            index += 2;
            const Color endColor = surroundColor(index++);
            QPointF prev = last;
            for (int k = 1; k <= kCurveSteps; ++k) {
                const double t = static_cast<double>(k) / kCurveSteps;
                // The curve is evaluated from last, which stays at the curve's start until the
                // loop ends; prev is what moves from piece to piece.
                const QPointF q = cubicAt(last, c1, c2, end, t);
                const double t0 = static_cast<double>(k - 1) / kCurveSteps;
                m_edges.push_back({prev, q, detail::mixColors(lastColor, endColor, t0, false),
                                   detail::mixColors(lastColor, endColor, t, false)});
                prev = q;
            }
            last = end;
            lastColor = endColor;
            // Together with the loop's own increment this steps over the three elements of the
            // curve.
            i += 2;
        }
    }
    if (n > 0)
        closeSubpath();
    m_pointCount = index;
    // Buckets hold indexes into m_edges, so they go stale whenever the edges are rebuilt.
    rebuildBuckets();
}

// Maps an angle from -pi to pi onto the buckets: 0 falls in bucket 128. An angle of exactly pi
// would give 256, which the clamp brings back to 255.
int PathGradientBrush::bucketOf(double angle) const {
    const double unit = (angle + M_PI) / (2.0 * M_PI);
    return std::clamp(static_cast<int>(unit * kBuckets), 0, kBuckets - 1);
}

// Enters each edge in the buckets of the directions it spans as seen from the centre, so that
// colorAt tests a few edges per pixel instead of the whole boundary.
void PathGradientBrush::rebuildBuckets() {
    m_buckets.assign(kBuckets, {});
    for (size_t i = 0; i < m_edges.size(); ++i) {
        const QPointF a = m_edges[i].a - m_centerPoint;
        const QPointF b = m_edges[i].b - m_centerPoint;
        const double angleA = std::atan2(a.y(), a.x());
        double delta = std::atan2(b.y(), b.x()) - angleA;
        // Seen from a point, a straight edge spans at most half a turn, so the short way round is
        // the right one. From 170 to -170 degrees the raw difference is -340, which becomes +20.
        while (delta > M_PI)
            delta -= 2.0 * M_PI;
        while (delta < -M_PI)
            delta += 2.0 * M_PI;
        const int steps = static_cast<int>(std::ceil(std::abs(delta) / (2.0 * M_PI) * kBuckets)) + 1;
        const int first = bucketOf(angleA);
        const int direction = delta >= 0 ? 1 : -1;
        // Starts one bucket early and ends with a spare one, so that rounding at a bucket border
        // does not lose an edge. The double modulo keeps the index in range when stepping below 0
        // or past 255.
        for (int k = -1; k <= steps; ++k)
            m_buckets[static_cast<size_t>(((first + direction * k) % kBuckets + kBuckets) % kBuckets)]
                .push_back(static_cast<int>(i));
    }
}

// Solves centre + s * d = a + u * e for each candidate edge. With the centre at the origin, d =
// (5, 0) and an edge from (10, -10) to (10, 10), the denominator is 100, s is 200 / 100 = 2 and u
// is 50 / 100 = 0.5. Without a crossing, s is set to 0 and the colour is left as the caller had
// it.
bool PathGradientBrush::boundaryHit(const QPointF& d, const std::vector<int>& candidates, double* s,
                                    Color* color) const {
    bool found = false;
    double best = 0.0;
    for (int index : candidates) {
        const Edge& edge = m_edges[static_cast<size_t>(index)];
        const QPointF e = edge.b - edge.a;
        const double denom = cross(d, e);
        // The edge runs parallel to the ray, or has no length, and gives no single crossing.
        if (std::abs(denom) < 1e-12)
            continue;
        const QPointF ac = edge.a - m_centerPoint;
        const double hit = cross(ac, e) / denom;
        const double u = cross(ac, d) / denom;
        // Drops crossings at or behind the centre. The small slack on u keeps a ray through a
        // shared corner from slipping between two edges.
        if (hit <= 0.0 || u < -1e-9 || u > 1.0 + 1e-9)
            continue;
        // Prefer the nearest crossing beyond the point; else the farthest.
        const bool better =
            !found || (hit >= 1.0 && (best < 1.0 || hit < best)) || (hit < 1.0 && best < 1.0 && hit > best);
        if (better) {
            found = true;
            best = hit;
            *color = detail::mixColors(edge.ca, edge.cb, std::clamp(u, 0.0, 1.0), m_ramp.gammaCorrection());
        }
    }
    *s = best;
    return found;
}

// Without edges, or at the centre itself where no direction exists, t stays 1.
Color PathGradientBrush::colorAt(const QPointF& p) const {
    const QPointF d = p - m_centerPoint;
    const double length = std::hypot(d.x(), d.y());
    double t = 1.0;
    Color edgeColor = surroundColor(0);
    if (length > 1e-9 && !m_edges.empty()) {
        double s = 0.0;
        const std::vector<int>& bucket = m_buckets[static_cast<size_t>(bucketOf(std::atan2(d.y(), d.x())))];
        std::vector<int> all;
        // If the bucket yields no crossing, the whole edge list is tried. If that fails too, s is
        // 0, r becomes 1 and the point gets t = 0 with the first surround colour.
        if (!boundaryHit(d, bucket, &s, &edgeColor)) {
            all.resize(m_edges.size());
            for (size_t i = 0; i < all.size(); ++i)
                all[i] = static_cast<int>(i);
            boundaryHit(d, all, &s, &edgeColor);
        }
        // r is the point's share of the way from the centre to the boundary, above 1 outside the
        // path.
        const double r = s > 0.0 ? 1.0 / s : 1.0;
        // The focus: the share of the way to the boundary that keeps the
        // centre colour, along this direction.
        const QPointF q = d * s;
        const double qLength = std::hypot(q.x(), q.y());
        const double focus = qLength > 0 ? std::hypot(q.x() * m_focusX, q.y() * m_focusY) / qLength : 0.0;
        if (r >= 1.0)
            t = 0.0;
        else if (r <= focus)
            t = 1.0;
        else
            t = (1.0 - r) / (1.0 - focus);
    }
    // Preset colours take precedence over the centre colour, the surround colours and the blend
    // factors.
    if (m_ramp.presetCount() > 0)
        return m_ramp.colorAt(t);
    return detail::mixColors(edgeColor, m_center, m_ramp.factorAt(t), m_ramp.gammaCorrection());
}

// Computes the gradient as an image in device pixels and wraps it in a texture brush. In Qt's
// row-vector order, the brush's own transform applies first, then the world's.
QBrush PathGradientBrush::qtBrush(const QTransform& worldToDevice, const QRectF& deviceArea) const {
    const QTransform brushToDevice = m_transform.toQTransform() * worldToDevice;
    // The extra pixel on each side keeps antialiased border pixels inside the image; Qt tiles a
    // texture, so a pixel outside it would take its colour from the opposite side.
    const QRectF pathArea = brushToDevice.map(m_path).boundingRect().adjusted(-1, -1, 1, 1);
    const QRect area = deviceArea.intersected(pathArea).toAlignedRect();
    // Beyond the limit nothing is painted; a block of the full 8192 by 8192 pixels already takes
    // 256 MiB.
    if (area.isEmpty() || area.width() > kMaxSide || area.height() > kMaxSide)
        return QBrush(Qt::transparent);
    bool invertible = false;
    const QTransform deviceToBrush = brushToDevice.inverted(&invertible);
    if (!invertible)
        return QBrush(Qt::transparent);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<ARGB*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            // Samples at the pixel's middle, hence the 0.5.
            const QPointF p = deviceToBrush.map(QPointF(area.x() + x + 0.5, area.y() + y + 0.5));
            row[x] = premultiplied(colorAt(p));
        }
    }
    QBrush brush(image);
    bool ok = false;
    // The painter applies the world transform to the brush as well. Its inverse cancels that, so
    // each image pixel lands on the device pixel it was computed for.
    brush.setTransform(QTransform::fromTranslate(area.x(), area.y()) * worldToDevice.inverted(&ok));
    return brush;
}

Status PathGradientBrush::SetCenterColor(const Color& color) {
    m_center = color;
    return Ok;
}

Status PathGradientBrush::GetCenterColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    *color = m_center;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point) {
    m_centerPoint = QPointF(point.X, point.Y);
    // Edges hold absolute positions and need no rebuild, but their angles change with the centre.
    rebuildBuckets();
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const {
    if (!point)
        return InvalidParameter;
    *point = PointF(static_cast<REAL>(m_centerPoint.x()), static_cast<REAL>(m_centerPoint.y()));
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(Point* point) const {
    if (!point)
        return InvalidParameter;
    *point = Point(static_cast<INT>(std::lround(m_centerPoint.x())),
                   static_cast<INT>(std::lround(m_centerPoint.y())));
    return Ok;
}

Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count) {
    if (!colors || !count || *count < 1 || *count > std::max(m_pointCount, 1))
        return InvalidParameter;
    m_surround.assign(colors, colors + *count);
    // The colours are baked into the edges, so they must be built again.
    rebuildEdges();
    return Ok;
}

// On input count is the room in colors, on output the number written: the stored colours, not one
// per boundary point.
Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const {
    if (!colors || !count || *count < GetSurroundColorCount())
        return InvalidParameter;
    std::copy(m_surround.begin(), m_surround.end(), colors);
    *count = GetSurroundColorCount();
    return Ok;
}

Status PathGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions,
                                                 INT count) {
    return m_ramp.setPresets(presetColors, blendPositions, count) ? Ok : InvalidParameter;
}

Status PathGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count) {
    return m_ramp.setBlend(blendFactors, blendPositions, count) ? Ok : InvalidParameter;
}

// Values outside 0 to 1 are clamped, not refused.
Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale) {
    m_focusX = std::clamp(xScale, 0.0f, 1.0f);
    m_focusY = std::clamp(yScale, 0.0f, 1.0f);
    return Ok;
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const {
    if (!xScale || !yScale)
        return InvalidParameter;
    *xScale = m_focusX;
    *yScale = m_focusY;
    return Ok;
}

Status PathGradientBrush::SetGammaCorrection(BOOL useGammaCorrection) {
    m_ramp.setGammaCorrection(useGammaCorrection != FALSE);
    rebuildEdges();
    return Ok;
}

// These are the bounds in brush space, before the brush transform.
Status PathGradientBrush::GetRectangle(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    const QRectF r = m_path.boundingRect();
    *rect = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                  static_cast<REAL>(r.height()));
    return Ok;
}

Status PathGradientBrush::SetWrapMode(WrapMode wrapMode) {
    m_wrapMode = wrapMode;
    return Ok;
}

Status PathGradientBrush::SetTransform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    m_transform = *matrix;
    // coverage() hands out m_worldPath, so it must be remapped after each change of m_transform.
    updateWorldPath();
    return Ok;
}

Status PathGradientBrush::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    *matrix = m_transform;
    return Ok;
}

Status PathGradientBrush::ResetTransform() {
    m_transform.Reset();
    updateWorldPath();
    return Ok;
}

Status PathGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    const Status status = m_transform.Multiply(matrix, order);
    updateWorldPath();
    return status;
}

Status PathGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    m_transform.Translate(dx, dy, order);
    updateWorldPath();
    return Ok;
}

Status PathGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    m_transform.Scale(sx, sy, order);
    updateWorldPath();
    return Ok;
}

Status PathGradientBrush::RotateTransform(REAL angle, MatrixOrder order) {
    m_transform.Rotate(angle, order);
    updateWorldPath();
    return Ok;
}

} // namespace Gdiplus
