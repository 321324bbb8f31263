// Open cardinal curves drawn by DrawCurve (flattened to polylines for plain
// pens) cover the same pixels as the same curve stroked as a path, for thin
// and wide, antialiased and aliased, solid and dashed pens, on a pixel page
// and under a scaling page unit.
#include "PixelProbe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Gdiplus;

namespace {

std::vector<PointF> wave(float scale) {
    std::vector<PointF> pts;
    for (int i = 0; i < 60; ++i)
        pts.emplace_back((10 + i * 6.5f) / scale,
                         (100 + 60 * std::sin(i * 0.35f) + 12 * std::sin(i * 1.7f)) / scale);
    return pts;
}

// The share of pixels (of those inked by either) on which the two pictures differ by more than a little.
double differingShare(gfxtest::Canvas& a, gfxtest::Canvas& b) {
    int inked = 0, differing = 0;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 420; ++x) {
            const Color ca = a.at(x, y), cb = b.at(x, y);
            if (ca.GetValue() == Color(Color::White).GetValue() &&
                cb.GetValue() == Color(Color::White).GetValue())
                continue;
            ++inked;
            differing += !gfxtest::near(ca, cb, 40);
        }
    return inked ? static_cast<double>(differing) / inked : 1.0;
}

} // namespace

TEST(CurveStroke, FlattenedCurvesCoverTheStrokedOutline) {
    struct Case {
        const char* name;
        float width;
        SmoothingMode smoothing;
        bool dashed;
        Unit unit;
    };
    const Case cases[] = {
        {"2 px antialiased", 2, SmoothingModeAntiAlias, false, UnitPixel},
        {"3 px antialiased", 3, SmoothingModeAntiAlias, false, UnitPixel},
        {"6 px antialiased", 6, SmoothingModeAntiAlias, false, UnitPixel},
        {"1 px aliased", 1, SmoothingModeNone, false, UnitPixel},
        {"2 px dashed", 2, SmoothingModeAntiAlias, true, UnitPixel},
        {"0.5 mm on a millimetre page", 0.5f, SmoothingModeAntiAlias, false, UnitMillimeter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfxtest::Canvas curve(420, 220), path(420, 220);
        const float scale = c.unit == UnitMillimeter ? 96.0f / 25.4f : 1.0f;
        const std::vector<PointF> pts = wave(scale);
        Pen pen(Color(255, 200, 30, 30), c.width);
        if (c.dashed) {
            const REAL dashes[2] = {10.0f, 4.0f};
            pen.SetDashPattern(dashes, 2);
        }
        for (gfxtest::Canvas* canvas : {&curve, &path}) {
            canvas->graphics->SetSmoothingMode(c.smoothing);
            canvas->graphics->SetPageUnit(c.unit);
        }
        curve.graphics->DrawCurve(&pen, pts.data(), static_cast<INT>(pts.size()), 0.5f);
        GraphicsPath outline;
        outline.AddCurve(pts.data(), static_cast<INT>(pts.size()), 0.5f);
        path.graphics->DrawPath(&pen, &outline);
        curve.finish();
        path.finish();
        EXPECT_LT(differingShare(curve, path), 0.05);
        // A pixel on the curve is inked in both.
        const int x = static_cast<int>(pts[20].X * scale),
                  y = static_cast<int>(std::lround(pts[20].Y * scale));
        EXPECT_GT(curve.at(x, y).GetR(), 150) << x << "," << y;
        EXPECT_LT(curve.at(x, y).GetG(), 150);
    }
}
