/*
 * Builds rounded and slanted outlines as paths of arcs and draws them, along with a framed inset
 * and a row of stars. The path shapes share addArc, which normalises angles, and fillAndOutline,
 * which takes an optional brush and pen. The panel and the inset frame are layered from several
 * DrawRoundRect calls, so their order decides what stays visible. Every public function does
 * nothing when the graphics is null.
 */
#include "KVRSDK/DrawShapes.h"

#include "platform/gfx/GraphicsPath.h"

#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace {

// Adds an arc with its start angle taken into -180..180 degrees, the same
// arc: the drawing layer takes an arc from 270 to exactly 360 degrees for a
// whole circle.
void addArc(GraphicsPath& path, float x, float y, float diameter, float startAngle, float sweepAngle) {
    // One subtraction is enough for the start angles used here: 270 becomes -90, so a quarter arc
    // ends at 0 instead of 360.
    if (startAngle > 180.0f)
        startAngle -= 360.0f;
    path.AddArc(x, y, diameter, diameter, startAngle, sweepAngle);
}

void fillAndOutline(Graphics* graphics, const GraphicsPath& path, Pen* pen, Brush* brush) {
    // The fill comes first so that the outline lies on top of it.
    if (brush)
        graphics->FillPath(brush, &path);
    if (pen)
        graphics->DrawPath(pen, &path);
}

// One corner of a round rectangle: a quarter arc, or the sharp corner point.
void addCorner(GraphicsPath& path, BOOL round, float arcX, float arcY, float diameter, float startAngle,
               PointF corner) {
    if (round) {
        addArc(path, arcX, arcY, diameter, startAngle, 90.0f);
    } else {
        // A line from the corner to itself adds just that point; the path then joins it to its
        // neighbours with straight lines.
        const PointF points[] = {corner, corner};
        path.AddLines(points, 2);
    }
}

} // namespace

int DrawRoundRect(Graphics* graphics, float x, float y, float width, float height, BOOL roundTopLeft,
                  BOOL roundTopRight, BOOL roundBottomRight, BOOL roundBottomLeft, float radius, Pen* pen,
                  Brush* brush) {
    if (!graphics)
        return 0;
    const float d = 2.0f * radius;
    const float right = x + width;
    const float bottom = y + height;
    GraphicsPath path;
    // The corners go clockwise from the top left, and the path adds the straight sides between
    // them. With x and y 10, width 100 and radius 5, the top-right arc lies in a box at x 100, y
    // 10 and runs from (105, 10) to (110, 15).
    addCorner(path, roundTopLeft, x, y, d, 180.0f, PointF(x, y));
    addCorner(path, roundTopRight, right - d, y, d, 270.0f, PointF(right, y));
    addCorner(path, roundBottomRight, right - d, bottom - d, d, 0.0f, PointF(right, bottom));
    addCorner(path, roundBottomLeft, x, bottom - d, d, 90.0f, PointF(x, bottom));
    path.CloseFigure();
    fillAndOutline(graphics, path, pen, brush);
    return 1;
}

void DrawRoundRectPanel(Graphics* graphics, float x, float y, float width, float height, BOOL roundTopLeft,
                        BOOL roundTopRight, BOOL roundBottomRight, BOOL roundBottomLeft, float radius,
                        Pen* pen, Brush* brush) {
    if (!graphics)
        return;
    // The smoothing mode changes between the passes below, so the caller's mode is kept and put
    // back at the end.
    const SmoothingMode found = graphics->GetSmoothingMode();
    Pen highlight(Color(255, 255, 255, 255), 1.0f);
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawRoundRect(graphics, x + 1, y + 1, width - 2, height - 2, roundTopLeft, roundTopRight,
                  roundBottomRight, roundBottomLeft, radius, &highlight, nullptr);
    // The fill is drawn without anti-aliasing, over the white highlight and before the outline,
    // which goes last so that nothing covers it.
    graphics->SetSmoothingMode(SmoothingModeNone);
    if (brush)
        DrawRoundRect(graphics, x + 2, y + 2, width - 2, height - 2, roundTopLeft, roundTopRight,
                      roundBottomRight, roundBottomLeft, radius - 1, nullptr, brush);
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    DrawRoundRect(graphics, x, y, width, height, roundTopLeft, roundTopRight, roundBottomRight,
                  roundBottomLeft, radius, pen, nullptr);
    graphics->SetSmoothingMode(found);
}

void DrawTabShape(Graphics* graphics, float x, float y, float width, float height, Brush* brush, Pen* pen,
                  BOOL flaresAtTop, float slant, float radius) {
    if (!graphics || width == 0.0f || height < 2.0f)
        return;
    // The shift grows with height and slant: a height of 45 and a slant of 20 degrees give 10.
    const float s = height / 45.0f * slant * 0.5f; // inward shift of the narrow side
    const float d = 2.0f * radius;
    // Top of the lower arcs' boxes, placed so that the arcs touch y + height - 1.
    const float b = y + height - 1.0f - d;
    const float left1 = x - radius;
    const float left2 = x + radius + s;
    const float right2 = x + width - 1.0f - 3.0f * radius - s;
    const float right1 = x + width - 1.0f - radius;
    GraphicsPath path;
    if (flaresAtTop) {
        // Each side joins two arcs that bend opposite ways, hence the sweeps of opposite sign. At
        // a slant of 30 the first arc ends at 330 degrees and the second starts at 150, so their
        // tangents are parallel where the straight side joins them. CloseFigure adds the long edge
        // between the two flares.
        addArc(path, left1, y, d, 270.0f, 90.0f - slant);
        addArc(path, left2, b, d, 180.0f - slant, slant - 90.0f);
        addArc(path, right2, b, d, 90.0f, slant - 90.0f);
        addArc(path, right1, y, d, 180.0f + slant, 90.0f - slant);
    } else {
        addArc(path, left1, b, d, 90.0f, slant - 90.0f);
        addArc(path, left2, y, d, 180.0f + slant, 90.0f - slant);
        addArc(path, right2, y, d, 270.0f, 90.0f - slant);
        addArc(path, right1, b, d, 180.0f - slant, slant - 90.0f);
    }
    path.CloseFigure();
    fillAndOutline(graphics, path, pen, brush);
}

void DrawInsetFrame(Graphics* graphics, const CRect& rect) {
    if (!graphics)
        return;
    // The frame lies 2 pixels outside the rectangle: one from (10, 10) to (110, 30) gets an edge
    // from (8, 8) to (112, 32). The white fill covers the rectangle itself, so its content must be
    // drawn afterwards.
    const float x = static_cast<float>(rect.left - 2);
    const float y = static_cast<float>(rect.top - 2);
    const float w = static_cast<float>(rect.Width() + 4);
    const float h = static_cast<float>(rect.Height() + 4);
    Pen outer(Color(255, 207, 207, 207), 1.0f);
    SolidBrush white(Color(255, 255, 255, 255));
    DrawRoundRect(graphics, x, y + 1, w, h - 1, TRUE, TRUE, TRUE, TRUE, 2.0f, &outer, &white);
    Pen edge(Color(255, 168, 168, 168), 1.0f);
    DrawRoundRect(graphics, x, y, w, h, TRUE, TRUE, TRUE, TRUE, 2.0f, &edge, nullptr);
    Pen shadow(Color(255, 128, 128, 128), 1.0f);
    // Both lines stop 2 pixels short of the ends, the corner radius, so they recolour only the
    // straight parts of the edge.
    graphics->DrawLine(&shadow, x + 2, y, x + w - 2, y);
    Pen light(Color(255, 208, 208, 208), 1.0f);
    graphics->DrawLine(&light, x + 2, y + h, x + w - 2, y + h);
}

void DrawStarRating(Graphics* graphics, const RectF& rect, int count, int filled, const Color& colorOn,
                    const Color& colorOff, BOOL compact) {
    if (!graphics)
        return;
    if (count <= 0) {
        graphics->ResetTransform(); // no star to size: only the reset remains
        return;
    }
    const float gap = compact ? 0.5f : 3.0f;
    // The gaps are taken off first: five stars in a width of 100 with gaps of 3 get (100 - 12) / 5
    // = 17.6 each.
    const float size = (rect.Width - static_cast<float>(count - 1) * gap) / static_cast<float>(count);
    PointF star[10];
    for (int i = 0; i < 10; ++i) {
        // 270 degrees points straight up because y grows downward. Even points are the tips at
        // radius 1, odd ones the notches at 0.6.
        const double angle = (270.0 + 36.0 * i) * std::numbers::pi / 180.0;
        const double radius = (i % 2) ? 0.6 : 1.0;
        star[i] =
            PointF(static_cast<REAL>(std::cos(angle) * radius), static_cast<REAL>(std::sin(angle) * radius));
    }
    graphics->ScaleTransform(size / 2.0f, size / 2.0f, MatrixOrderPrepend);
    // Appended after the scaling, so the offset is not multiplied by it. The star's centre lands
    // half a star above the bottom of the rectangle, whatever its height.
    graphics->TranslateTransform(rect.X + size / 2.0f, rect.Y + rect.Height - size / 2.0f, MatrixOrderAppend);
    for (int j = 0; j < count; ++j) {
        SolidBrush brush(j < filled ? colorOn : colorOff);
        graphics->FillClosedCurve(&brush, star, 10);
        // Also appended, so the step stays in unscaled units: 20.6 in the example of 17.6 plus a
        // gap of 3.
        graphics->TranslateTransform(size + gap, 0.0f, MatrixOrderAppend);
    }
    // This clears the whole transform, including one the caller had set before the call.
    graphics->ResetTransform();
}
