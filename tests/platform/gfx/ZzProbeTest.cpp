/*
 * Prints pixel values of small drawings so that edge placement, line joins and gradients can be
 * read from the test output. Nothing here is compared with an expected value. Each drawing gets a
 * new canvas and is finished before its pixels are read.
 */
#include "PixelProbe.h"
#include <gtest/gtest.h>
#include <cstdio>
using namespace Gdiplus;
using gfxtest::Canvas;
using gfxtest::isInk;

// Prints the red channel from x0 up to but not including x1. One channel is enough because the
// dumped drawings are black.
static void dumpRow(Canvas& c, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) { Color k = c.at(x, y); std::printf("%3d ", k.GetR()); }
    std::printf("\n");
}
static void dumpCol(Canvas& c, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) { Color k = c.at(x, y); std::printf("%3d ", k.GetR()); }
    std::printf("\n");
}

// The dumped ranges run past both edges of each shape, so the first and last touched pixels show.
// In GDI+ a fill of 2,2,5,5 covers pixels 2 to 6, while a one pixel outline of the same rectangle
// reaches 7.
TEST(Probe, Coverage) {
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        c.graphics->FillRectangle(&b, 2, 2, 5, 5);
        c.finish();
        std::printf("fillrect 2,2,5,5 row 4: "); dumpRow(c, 4, 0, 10);
        std::printf("col 4: "); dumpCol(c, 4, 0, 10);
    }
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        c.graphics->FillEllipse(&b, 2, 2, 9, 9);
        c.finish();
        std::printf("fillellipse 2,2,9,9 row 6: "); dumpRow(c, 6, 0, 14);
        std::printf("col 6: "); dumpCol(c, 6, 0, 14);
    }
    {
        Canvas c(20, 20);
        Pen p(Color(0, 0, 0), 1);
        c.graphics->DrawRectangle(&p, 2, 2, 5, 5);
        c.finish();
        std::printf("drawrect 2,2,5,5 row 4: "); dumpRow(c, 4, 0, 10);
        std::printf("row 2: "); dumpRow(c, 2, 0, 10);
    }
    {
        Canvas c(20, 20);
        Pen p(Color(0, 0, 0), 1);
        c.graphics->DrawEllipse(&p, 2, 2, 9, 9);
        c.finish();
        std::printf("drawellipse 2,2,9,9 row 6: "); dumpRow(c, 6, 0, 14);
    }
    {
        Canvas c(20, 20);
        Pen p(Color(0, 0, 0), 3);
        c.graphics->DrawLine(&p, 2, 5, 10, 5);
        c.finish();
        // Column 6 lies midway between the ends at 2 and 10, so it cuts across the line away from
        // its caps.
        std::printf("line w3 y=5: "); dumpCol(c, 6, 0, 10);
        std::printf("line w3 row5: "); dumpRow(c, 5, 0, 14);
    }
    {
        Canvas c(20, 20);
        // An even width cannot be centred on one pixel row, so this shows which side of y=5 the
        // line favours.
        Pen p(Color(0, 0, 0), 2);
        c.graphics->DrawLine(&p, 2, 5, 10, 5);
        c.finish();
        std::printf("line w2 y=5: "); dumpCol(c, 6, 0, 10);
    }
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        c.graphics->SetClip(Rect(3, 3, 4, 4));
        // The fill covers the whole canvas, so only the clip can bound the dark pixels.
        c.graphics->FillRectangle(&b, 0, 0, 20, 20);
        c.finish();
        std::printf("clip 3,3,4,4 row 4: "); dumpRow(c, 4, 0, 10);
    }
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        // Same rectangle as the first block, so the two rows show what antialiasing changes.
        c.graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        c.graphics->FillRectangle(&b, 2, 2, 5, 5);
        c.finish();
        std::printf("AA fillrect 2,2,5,5 row 4: "); dumpRow(c, 4, 0, 10);
    }
}

TEST(Probe, Joins) {
    // The two legs meet at a half angle whose tangent is 10/50, so the miter is about 5.1 pen
    // widths long. Limits 2 and 4 lie below that and 10 above it. A full miter of this 10 wide pen
    // would rise about 25.5 above the corner at y=40.
    for (LineJoin j : {LineJoinMiter, LineJoinMiterClipped, LineJoinBevel}) for (float lim : {2.f, 4.f, 10.f}) {
        Canvas c(100, 100);
        Pen p(Color(0, 0, 0), 10);
        p.SetLineJoin(j);
        p.SetMiterLimit(lim);
        PointF pts[] = {PointF(40, 90), PointF(50, 40), PointF(60, 90)};
        c.graphics->DrawLines(&p, pts, 3);
        c.finish();
        int top = -1;
        for (int y = 0; y < 100 && top < 0; ++y) if (isInk(c.at(50, y))) top = y;
        // The width in the topmost row tells a sharp tip from a join that was cut flat.
        int w = 0; for (int x = 0; x < 100; ++x) if (isInk(c.at(x, top))) ++w;
        std::printf("join %d lim %g top %d width at top %d\n", j, lim, top, w);
    }
}

TEST(Probe, Gradient) {
    Canvas c(100, 10);
    LinearGradientBrush b(RectF(0, 0, 100, 10), Color(255, 0, 0), Color(0, 0, 255), LinearGradientModeHorizontal);
    c.graphics->FillRectangle(&b, 0, 0, 100, 10);
    c.finish();
    for (int x : {0, 1, 50, 98, 99}) { Color k = c.at(x, 5); std::printf("x%d: %d %d %d\n", x, k.GetR(), k.GetG(), k.GetB()); }
    Canvas d(100, 10);
    // The same colours over the same 100 pixels, given by two points instead of a rectangle.
    // Samples next to both ends reveal any wrap or offset there.
    LinearGradientBrush b2(PointF(0, 0), PointF(100, 0), Color(255, 0, 0), Color(0, 0, 255));
    d.graphics->FillRectangle(&b2, 0, 0, 100, 10);
    d.finish();
    for (int x : {0, 1, 50, 98, 99}) { Color k = d.at(x, 5); std::printf("pt x%d: %d %d %d\n", x, k.GetR(), k.GetG(), k.GetB()); }
}

TEST(Probe, EvenEllipseAndPie) {
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        // A 10 wide ellipse from 2 has its centre at 7, on a pixel boundary, whereas the 9 wide
        // one above is centred at 6.5, inside pixel 6.
        c.graphics->FillEllipse(&b, 2, 2, 10, 10);
        c.finish();
        std::printf("fillellipse 2,2,10,10 row 7: "); dumpRow(c, 7, 0, 14);
        std::printf("col 7: "); dumpCol(c, 7, 0, 14);
    }
    {
        Canvas c(20, 20);
        SolidBrush b(Color(0, 0, 0));
        // A full sweep in the same box, for comparison with row 7 of the ellipse.
        c.graphics->FillPie(&b, 2, 2, 10, 10, 0, 360);
        c.finish();
        std::printf("fillpie360 2,2,10,10 row 7: "); dumpRow(c, 7, 0, 14);
    }
}
