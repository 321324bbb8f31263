// Draws one cell per primitive into a sheet and writes it as
// gfx_primitives.png in the test's build folder, for people to look at.
#include "PixelProbe.h"

#include <QFileInfo>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kCellW = 240;
constexpr int kCellH = 170;
constexpr int kColumns = 5;

// The draw function works in cell coordinates: the test moves the origin to the cell's corner
// before calling it, and the top 20 px are left for the title.
struct Cell {
    const wchar_t* title;
    std::function<void(Graphics&)> draw; // in a 240 x 150 box at (0, 20)
};

// Appends a zigzag of n points with x from 20 to 220. Even points lie 8 above `top` and odd ones
// 40 below it; with n = 6 they are 40 apart in x. n must be at least 2, because n - 1 is the
// divisor.
void wave(std::vector<PointF>& pts, int n, float top) {
    for (int i = 0; i < n; ++i)
        pts.emplace_back(20.0f + 200.0f * i / (n - 1), top + 40.0f * ((i % 2) ? 1.0f : -0.2f));
}

// The order fixes each cell's place on the sheet. The first entry must stay first, because the
// test samples a pixel of its blue line. Cells may change the smoothing, clip or transform freely,
// as the caller restores the state after each one.
std::vector<Cell> cells() {
    return {
        {L"lines: caps, dashes, joins",
         [](Graphics& g) {
             // Ten pixels wide around y = 40, the line covers the point that the test reads back,
             // and its opaque colour must match there exactly.
             Pen round(Color(40, 90, 200), 10);
             round.SetLineCap(LineCapRound, LineCapTriangle, DashCapFlat);
             g.DrawLine(&round, 20, 40, 220, 40);
             Pen dashed(Color(200, 40, 40), 3);
             // Dash lengths count in pen widths, so with a 3 px pen this means dashes of 30 px and
             // gaps of 12 px.
             const REAL pattern[] = {10, 4};
             dashed.SetDashPattern(pattern, 2);
             dashed.SetDashCap(DashCapRound);
             g.DrawLine(&dashed, 20, 70, 220, 70);
             Pen dots(Color(0, 0, 0), 2);
             dots.SetDashStyle(DashStyleDashDot);
             g.DrawLine(&dots, 20, 95, 220, 95);
             Pen joins(Color(0, 140, 0), 8);
             joins.SetLineJoin(LineJoinRound);
             // Three segments give two inner corners, which is where the round join shows.
             const PointF zig[] = {PointF(30, 150), PointF(80, 110), PointF(130, 150), PointF(180, 110)};
             g.DrawLines(&joins, zig, 4);
         }},
        {L"arrow caps",
         [](Graphics& g) {
             Pen pen(Color(0, 0, 0), 2);
             // The cap's height and width are multiplied by the pen width, so 6 by 4 on a 2 px pen
             // is an arrowhead about 12 px long and 8 px wide.
             AdjustableArrowCap arrow(6, 4, TRUE);
             arrow.SetMiddleInset(1);
             pen.SetCustomEndCap(&arrow);
             g.DrawLine(&pen, 30, 60, 210, 60);
             Pen hollow(Color(200, 0, 0), 3);
             AdjustableArrowCap open(5, 5, FALSE);
             hollow.SetCustomEndCap(&open);
             g.DrawLine(&hollow, 30, 100, 210, 130);
             Pen anchor(Color(0, 0, 200), 4);
             anchor.SetStartCap(LineCapArrowAnchor);
             anchor.SetEndCap(LineCapRoundAnchor);
             g.DrawLine(&anchor, 40, 150, 200, 150);
         }},
        {L"rectangles, ellipse, arc, pie",
         [](Graphics& g) {
             SolidBrush fill(Color(255, 200, 120));
             Pen pen(Color(0, 0, 0), 1);
             g.FillRectangle(&fill, 15, 35, 60, 50);
             g.DrawRectangle(&pen, 15, 35, 60, 50);
             // The half-transparent ellipse starts at x = 55 and the rectangle ends at 75, so
             // blending shows where they overlap.
             SolidBrush translucent(Color(128, 0, 120, 255));
             g.FillEllipse(&translucent, 55, 55, 90, 60);
             Pen arcPen(Color(200, 0, 0), 4);
             // Angles run clockwise from the positive x axis. Starting at 180 and sweeping 270,
             // the arc goes from the left over the top and the right side to the bottom.
             g.DrawArc(&arcPen, 150, 35, 70, 70, 180, 270);
             SolidBrush pieBrush(Color(0, 160, 80));
             g.FillPie(&pieBrush, 30, 110, 70, 50, 30, 300);
             // A start of -90 is the top of the ellipse, and the sweep of 120 ends at 30 degrees.
             g.DrawPie(&pen, 130, 110, 80, 50, -90, 120);
         }},
        {L"polygon, Bezier, fill modes",
         [](Graphics& g) {
             PointF star[5];
             for (int i = 0; i < 5; ++i) {
                 // Steps of 144 degrees visit every second corner of a pentagon, so the edges
                 // cross and form a star. 270 degrees puts the first tip at the top.
                 const double a = (270 + 144 * i) * M_PI / 180;
                 star[i] = PointF(static_cast<REAL>(60 + 45 * std::cos(a)),
                                  static_cast<REAL>(95 + 45 * std::sin(a)));
             }
             SolidBrush brush(Color(90, 60, 160));
             g.FillPolygon(&brush, star, 5, FillModeAlternate);
             for (PointF& p : star)
                 p.X += 110;
             // The middle of the star is enclosed twice: the alternate mode leaves it empty, while
             // the winding mode fills it. That is the difference between the two copies.
             g.FillPolygon(&brush, star, 5, FillModeWinding);
             Pen bez(Color(0, 0, 0), 2);
             g.DrawBezier(&bez, PointF(10, 150), PointF(80, 30), PointF(160, 170), PointF(230, 40));
         }},
        {L"cardinal curves (tension 0, 0.5, 1)",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             const Color colours[] = {Color(200, 0, 0), Color(0, 150, 0), Color(0, 0, 220)};
             const REAL tensions[] = {0.0f, 0.5f, 1.0f};
             // Tension 0 gives straight segments and higher values rounder bends. The dots mark
             // the given points, so one can see that each curve passes through them.
             for (int k = 0; k < 3; ++k) {
                 std::vector<PointF> pts;
                 wave(pts, 6, 60.0f + 35.0f * k);
                 Pen pen(colours[k], 2);
                 g.DrawCurve(&pen, pts.data(), static_cast<INT>(pts.size()), tensions[k]);
                 SolidBrush dot(Color(0, 0, 0));
                 for (const PointF& p : pts)
                     g.FillEllipse(&dot, p.X - 2.5f, p.Y - 2.5f, 5.0f, 5.0f);
             }
         }},
        {L"closed curve, rounded star",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             PointF pts[10];
             for (int i = 0; i < 10; ++i) {
                 const double a = (270 + 36 * i) * M_PI / 180;
                 // The radius alternates between 50 and 30, which makes five tips and five notches
                 // out of ten points 36 degrees apart.
                 const double r = (i % 2) ? 30 : 50;
                 pts[i] =
                     PointF(static_cast<REAL>(70 + r * std::cos(a)), static_cast<REAL>(95 + r * std::sin(a)));
             }
             SolidBrush gold(Color(240, 180, 0));
             g.FillClosedCurve(&gold, pts, 10, FillModeAlternate, 0.5f);
             Pen pen(Color(0, 0, 0), 1.5f);
             for (PointF& p : pts)
                 p.X += 110;
             g.DrawClosedCurve(&pen, pts, 10);
         }},
        {L"linear gradients: plain / gamma / angle",
         [](Graphics& g) {
             LinearGradientBrush plain(PointF(10, 0), PointF(230, 0), Color(0, 0, 255), Color(255, 255, 0));
             g.FillRectangle(&plain, 10, 30, 220, 35);
             // Same points and colours as the bar above, so gamma correction is the only
             // difference to look for.
             LinearGradientBrush gamma(PointF(10, 0), PointF(230, 0), Color(0, 0, 255), Color(255, 255, 0));
             gamma.SetGammaCorrection(TRUE);
             g.FillRectangle(&gamma, 10, 70, 220, 35);
             LinearGradientBrush angled(RectF(10, 110, 220, 55), Color(255, 0, 0), Color(255, 255, 255),
                                        45.0f);
             g.FillRectangle(&angled, 10, 110, 220, 55);
         }},
        {L"blend and preset colours",
         [](Graphics& g) {
             // The two equal end colours do not matter, because the interpolation colours set
             // below replace them.
             LinearGradientBrush cream(PointF(0, 30), PointF(0, 165), Color(252, 240, 201),
                                       Color(252, 240, 201));
             const Color stops[] = {Color(255, 252, 240, 201), Color(255, 252, 251, 248),
                                    Color(255, 252, 240, 201)};
             // Positions must begin at 0, end at 1 and match the colours one for one. The array is
             // used again for the blend factors of the third brush.
             const REAL pos[] = {0.0f, 0.5f, 1.0f};
             cream.SetInterpolationColors(stops, pos, 3);
             cream.SetGammaCorrection(TRUE);
             g.FillRectangle(&cream, 10, 30, 100, 135);
             LinearGradientBrush rainbow(PointF(120, 0), PointF(230, 0), Color(0, 0, 0), Color(0, 0, 0));
             const Color bands[] = {Color(255, 0, 0), Color(255, 255, 0), Color(0, 200, 0), Color(0, 0, 255)};
             const REAL bpos[] = {0.0f, 0.33f, 0.66f, 1.0f};
             rainbow.SetInterpolationColors(bands, bpos, 4);
             g.FillRectangle(&rainbow, 120, 30, 110, 60);
             LinearGradientBrush peak(PointF(120, 0), PointF(230, 0), Color(0, 0, 0), Color(255, 255, 255));
             // A factor is the share of the second colour, so 0, 1, 0 runs from black to white in
             // the middle and back to black.
             const REAL factors[] = {0.0f, 1.0f, 0.0f};
             peak.SetBlend(factors, pos, 3);
             g.FillRectangle(&peak, 120, 100, 110, 65);
         }},
        {L"path gradient: ellipse, focus",
         [](Graphics& g) {
             GraphicsPath disc;
             disc.AddEllipse(15, 35, 100, 100);
             PathGradientBrush brush(&disc);
             brush.SetCenterColor(Color(255, 255, 255));
             Color edge(0, 90, 200);
             // The count goes in by pointer, so it needs a variable. One colour serves the whole
             // edge.
             INT one = 1;
             brush.SetSurroundColors(&edge, &one);
             // The disc's middle is (65, 85); moving the centre point to (45, 65) shifts the
             // highlight up and to the left.
             brush.SetCenterPoint(PointF(45, 65));
             g.FillPath(&brush, &disc);
             GraphicsPath square;
             square.AddRectangle(RectF(130, 35, 100, 100));
             PathGradientBrush focus(&square);
             focus.SetCenterColor(Color(255, 0, 0));
             // The centre colour fills an inner area 0.4 of the width and 0.7 of the height, here
             // 40 by 70 px, before the blend to the edge begins.
             focus.SetFocusScales(0.4f, 0.7f);
             g.FillPath(&focus, &square);
         }},
        {L"path gradient: vertex colours, pen",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             const PointF tri[] = {PointF(20, 160), PointF(70, 35), PointF(120, 160)};
             PathGradientBrush brush(tri, 3);
             const Color colours[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
             // Three colours for three points, so each corner of the triangle gets its own.
             INT n = 3;
             brush.SetSurroundColors(colours, &n);
             brush.SetCenterColor(Color(255, 255, 255));
             g.FillPolygon(&brush, tri, 3);
             PointF ring[10];
             const Color around[] = {
                 Color(0, 0, 0),   Color(0, 0, 0),     Color(0, 0, 0),   Color(255, 0, 0), Color(255, 255, 0),
                 Color(0, 255, 0), Color(0, 255, 255), Color(0, 0, 255), Color(0, 0, 255), Color(0, 0, 255)};
             // The angles run from 90 to 270, so the points form the left half of a circle with
             // radius 60 around (180, 95). The arc drawn below has the same centre and angles but
             // radius 40, which keeps the 10 px stroke inside the brush's shape.
             for (int k = 0; k < 10; ++k) {
                 const double a = (90 + 20 * k) * M_PI / 180;
                 ring[k] = PointF(static_cast<REAL>(180 + 60 * std::cos(a)),
                                  static_cast<REAL>(95 + 60 * std::sin(a)));
             }
             PathGradientBrush arcBrush(ring, 10);
             INT ten = 10;
             arcBrush.SetSurroundColors(around, &ten);
             // Alpha 0 in the centre makes the stroke fade towards its inner side.
             arcBrush.SetCenterColor(Color(0, 255, 255, 255));
             Pen arcPen(&arcBrush, 10);
             g.DrawArc(&arcPen, 140, 55, 80, 80, 90, 180);
         }},
        {L"texture brush, grey and tinted image",
         [](Graphics& g) {
             Bitmap tile(16, 16, PixelFormat32bppARGB);
             {
                 // The tile is finished and its Graphics destroyed before the texture brush and
                 // the DrawImage calls use it.
                 Graphics t(&tile);
                 t.Clear(Color(255, 230, 180));
                 SolidBrush red(Color(220, 40, 40));
                 t.FillEllipse(&red, 2, 2, 12, 12);
             }
             TextureBrush texture(&tile);
             // Moves the tile's origin to the corner of the ellipse's box; otherwise the pattern
             // would start from the cell's corner.
             texture.TranslateTransform(10, 30);
             g.FillEllipse(&texture, 10, 30, 100, 70);
             // Rows are input channels and columns output channels, so red, green and blue all
             // receive the same weighted sum. The dot's (220, 40, 40) becomes 65.8 + 23.5 + 4.6,
             // about 94 in each.
             ColorMatrix grey = {{{0.299f, 0.299f, 0.299f, 0, 0},
                                  {0.587f, 0.587f, 0.587f, 0, 0},
                                  {0.114f, 0.114f, 0.114f, 0, 0},
                                  {0, 0, 0, 1, 0},
                                  {0, 0, 0, 0, 1}}};
             ImageAttributes attributes;
             attributes.SetColorMatrix(&grey);
             g.DrawImage(&tile, RectF(130, 30, 48, 48), 0, 0, 16, 16, UnitPixel, &attributes);
             g.DrawImage(&tile, RectF(185, 30, 48, 48), 0, 0, 16, 16, UnitPixel);
             // The last row adds constants: green is cut to 0.3 and blue raised by 0.5 of full
             // scale. The tile's ground (255, 230, 180) turns to about (255, 69, 255), with blue
             // held at the maximum.
             ColorMatrix tint = {
                 {{1, 0, 0, 0, 0}, {0, 0.3f, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0.5f, 0, 1}}};
             ImageAttributes tinted;
             tinted.SetColorMatrix(&tint);
             g.DrawImage(&tile, RectF(130, 100, 100, 60), 0, 0, 16, 16, UnitPixel, &tinted);
         }},
        {L"text alignment in boxes",
         [](Graphics& g) {
             Font font(L"Arial", 11, FontStyleRegular, UnitPixel);
             SolidBrush black(Color(0, 0, 0));
             Pen frame(Color(160, 160, 160), 1);
             const StringAlignment aligns[] = {StringAlignmentNear, StringAlignmentCenter,
                                               StringAlignmentFar};
             const wchar_t* names[] = {L"near", L"centre", L"far"};
             // Columns vary the horizontal alignment and rows the vertical one, giving all nine
             // combinations. The last box ends at (228, 160), inside the cell.
             for (int row = 0; row < 3; ++row) {
                 for (int col = 0; col < 3; ++col) {
                     const RectF box(10.0f + 74.0f * col, 30.0f + 45.0f * row, 70.0f, 40.0f);
                     g.DrawRectangle(&frame, box);
                     StringFormat f;
                     f.SetAlignment(aligns[col]);
                     f.SetLineAlignment(aligns[row]);
                     g.DrawString(names[col], -1, &font, box, &f, &black);
                 }
             }
         }},
        {L"trimming",
         [](Graphics& g) {
             Font font(L"Tahoma", 12, FontStyleRegular, UnitPixel);
             SolidBrush black(Color(0, 0, 0));
             Pen frame(Color(160, 160, 160), 1);
             const StringTrimming kinds[] = {StringTrimmingNone,         StringTrimmingCharacter,
                                             StringTrimmingWord,         StringTrimmingEllipsisCharacter,
                                             StringTrimmingEllipsisWord, StringTrimmingEllipsisPath};
             for (int i = 0; i < 6; ++i) {
                 const RectF box(10.0f, 28.0f + 23.0f * i, 150.0f, 20.0f);
                 g.DrawRectangle(&frame, box);
                 // Without wrapping the text stays on one line and is too long for the 150 px box,
                 // so the trimming mode has something to cut.
                 StringFormat f(StringFormatFlagsNoWrap);
                 f.SetTrimming(kinds[i]);
                 f.SetLineAlignment(StringAlignmentCenter);
                 // Path trimming needs separators to work with, so the last row gets a file path
                 // instead of the sentence.
                 g.DrawString(i == 5 ? L"C:\\Patients\\Records\\2024\\record.dat"
                                     : L"The quick brown fox jumps over",
                              -1, &font, box, &f, &black);
             }
         }},
        {L"wrapped text, line limit",
         [](Graphics& g) {
             Font font(L"MS Shell Dlg", 12, FontStyleRegular, UnitPixel);
             SolidBrush black(Color(0, 0, 0));
             Pen frame(Color(160, 160, 160), 1);
             const RectF box(10, 30, 105, 130);
             g.DrawRectangle(&frame, box);
             g.DrawString(L"A long paragraph of text wraps at word boundaries inside its box.", -1, &font,
                          box, nullptr, &black);
             const RectF small(125, 30, 105, 45);
             g.DrawRectangle(&frame, small);
             // The line limit drops a line that would fit only in part, so the text ends on a
             // whole line within the 45 px height.
             StringFormat limited(StringFormatFlagsLineLimit);
             limited.SetTrimming(StringTrimmingEllipsisWord);
             g.DrawString(L"Only whole lines are shown and the last one ends in an ellipsis", -1, &font,
                          small, &limited, &black);
             Font bold(L"Arial", 16, FontStyleBold | FontStyleItalic | FontStyleUnderline, UnitPixel);
             g.DrawString(L"Bold italic", -1, &bold, PointF(125, 100), &black);
         }},
        {L"scripts, right to left, rotation",
         [](Graphics& g) {
             g.SetTextRenderingHint(TextRenderingHintAntiAlias);
             Font font(L"Arial", 15, FontStyleRegular, UnitPixel);
             SolidBrush black(Color(0, 0, 0));
             g.DrawString(L"Привет, мир", -1, &font, PointF(10, 30), &black);
             StringFormat rtl(StringFormatFlagsDirectionRightToLeft);
             g.DrawString(L"שלום עולם", -1, &font, RectF(10, 55, 220, 25), &rtl, &black);
             g.DrawString(L"مرحبا بالعالم", -1, &font, RectF(10, 80, 220, 25), &rtl, &black);
             LinearGradientBrush gradient(PointF(100, 0), PointF(220, 0), Color(255, 0, 0), Color(0, 0, 255));
             const GraphicsState state = g.Save();
             // Both calls prepend, so the text is turned around its own origin first and then
             // moved to (120, 150). A negative angle turns it counterclockwise, and the text rises
             // to the right.
             g.TranslateTransform(120, 150);
             g.RotateTransform(-20);
             Font big(L"Arial", 20, FontStyleBold, UnitPixel);
             g.DrawString(L"Rotated", -1, &big, PointF(0, -20), &gradient);
             g.Restore(state);
         }},
        {L"clip by path, region",
         [](Graphics& g) {
             GraphicsPath circle;
             circle.AddEllipse(20, 35, 120, 120);
             // This replaces the cell's own clip. The lines below run over the full cell width,
             // and only the circle without its square hole lets them show.
             g.SetClip(&circle);
             Region hole(RectF(60, 75, 40, 40));
             g.ExcludeClip(&hole);
             Pen pen(Color(0, 100, 200), 2);
             for (int y = 30; y < 170; y += 6)
                 g.DrawLine(&pen, 0, y, 240, y - 40);
             // The reset removes the cell's clip too, not just the circle, so whatever is drawn
             // after it must stay within the cell by itself. The caller's Restore brings the
             // earlier clip back.
             g.ResetClip();
             Pen outline(Color(0, 0, 0), 1);
             g.DrawEllipse(&outline, 20, 35, 120, 120);
         }},
        {L"millimetres at 300 dpi (scaled)",
         [](Graphics& g) {
             // At 300 dpi these pixels measure 25.4 by 15.2 mm, enough for a ruler from 2 to 22
             // mm.
             Bitmap page(300, 180, PixelFormat32bppARGB);
             page.SetResolution(300, 300);
             {
                 Graphics mm(&page);
                 mm.Clear(Color(255, 255, 255));
                 mm.SetPageUnit(UnitMillimeter);
                 mm.SetSmoothingMode(SmoothingModeAntiAlias);
                 Pen pen(Color(0, 0, 0), 0.3f);
                 // Draws 21 ticks for 20 intervals; every fifth is 4 mm long instead of 2.
                 for (int i = 0; i <= 20; ++i)
                     mm.DrawLine(&pen, 2.0f + i, 2.0f, 2.0f + i, i % 5 == 0 ? 6.0f : 4.0f);
                 Font font(L"Arial", 3, FontStyleRegular, UnitMillimeter);
                 SolidBrush black(Color(0, 0, 0));
                 mm.DrawString(L"20 mm ruler", -1, &font, PointF(2, 8), &black);
             }
             // 220 by 132 keeps the page's 5 to 3 proportions, so the ruler is reduced without
             // distortion.
             g.DrawImage(&page, RectF(10, 30, 220, 132));
         }},
        {L"rounded panel and tab",
         [](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeAntiAlias);
             GraphicsPath panel;
             const float x = 15, y = 35, w = 120, h = 80, d = 20;
             // Each arc is joined to the end of the one before by a straight line, so the order
             // top left, top right, bottom right traces the outline clockwise. A box of 20 gives
             // corners of radius 10.
             panel.AddArc(x, y, d, d, 180, 90);
             panel.AddArc(x + w - d, y, d, d, 270, 90);
             panel.AddArc(x + w - d, y + h - d, d, d, 0, 90);
             // Two equal points make a curve of no length, which leaves the bottom left corner
             // square. Closing the figure then draws the left side.
             const PointF corner[] = {PointF(x, y + h), PointF(x, y + h)};
             panel.AddCurve(corner, 2);
             panel.CloseFigure();
             LinearGradientBrush fill(PointF(0, y), PointF(0, y + h), Color(96, 192, 0), Color(40, 110, 0));
             g.FillPath(&fill, &panel);
             Pen white(Color(255, 255, 255), 2);
             g.DrawPath(&white, &panel);
             GraphicsPath tab;
             // Negative sweeps run counterclockwise: the first and last arcs bend outward at the
             // foot, while the middle two round the top. The outline starts at (158, 136) and ends
             // at (228, 136), so closing it draws a level base.
             tab.AddArc(150.0f, 120.0f, 16.0f, 16.0f, 90.0f, -60.0f);
             tab.AddArc(170.0f, 50.0f, 16.0f, 16.0f, 210.0f, 60.0f);
             tab.AddArc(200.0f, 50.0f, 16.0f, 16.0f, 270.0f, 60.0f);
             tab.AddArc(220.0f, 120.0f, 16.0f, 16.0f, 150.0f, -60.0f);
             tab.CloseFigure();
             SolidBrush tabBrush(Color(255, 200, 80));
             g.FillPath(&tabBrush, &tab);
         }},
    };
}

} // namespace

TEST(PrimitiveSheetTest, WritesASheetOfEveryPrimitive) {
    const std::vector<Cell> all = cells();
    // Rounds up so that a partly filled last row still gets its height: 18 cells in 5 columns give
    // (18 + 4) / 5 = 4 rows.
    const int rows = static_cast<int>((all.size() + kColumns - 1) / kColumns);
    Bitmap sheet(kCellW * kColumns, kCellH * rows, PixelFormat32bppARGB);
    {
        Graphics g(&sheet);
        g.Clear(Color(255, 255, 255));
        Font title(L"Arial", 11, FontStyleBold, UnitPixel);
        SolidBrush ink(Color(60, 60, 60));
        Pen grid(Color(210, 210, 210), 1);
        for (size_t i = 0; i < all.size(); ++i) {
            const float x = static_cast<float>((i % kColumns) * kCellW);
            const float y = static_cast<float>((i / kColumns) * kCellH);
            // Saved before the move to the cell, so Restore undoes the translation, the clip and
            // anything the cell changed. Without it, offsets would add up from cell to cell.
            const GraphicsState state = g.Save();
            g.TranslateTransform(x, y);
            // Set after the translation, so the rectangle is in cell coordinates and keeps a
            // drawing out of its neighbours.
            g.SetClip(RectF(0, 0, kCellW, kCellH));
            // One less than the cell size, as the right and bottom lines would otherwise fall on
            // the next cell's first pixels.
            g.DrawRectangle(&grid, 0, 0, kCellW - 1, kCellH - 1);
            g.DrawString(all[i].title, -1, &title, PointF(4, 4), &ink);
            all[i].draw(g);
            g.Restore(state);
        }
    }
    Color c;
    sheet.GetPixel(kCellW / 2, 40, &c); // the round-capped blue line of the first cell
    EXPECT_EQ(c.GetValue(), Color(40, 90, 200).GetValue());
    UINT count = 0;
    UINT size = 0;
    // The size is in bytes and exceeds count times the structure size, since the strings the
    // entries point to are stored in the same buffer. The buffer must therefore outlive `png`,
    // which points into it.
    GetImageEncodersSize(&count, &size);
    std::vector<unsigned char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GetImageEncoders(count, size, codecs);
    const ImageCodecInfo* png = nullptr;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png")
            png = &codecs[i];
    // An ASSERT, not an EXPECT, because the next statement dereferences the pointer.
    ASSERT_NE(png, nullptr);
    // The relative name puts the sheet in the directory the test runs from, and the size check
    // below looks in the same place.
    ASSERT_EQ(sheet.Save(L"gfx_primitives.png", &png->Clsid), Ok);
    EXPECT_GT(QFileInfo(QStringLiteral("gfx_primitives.png")).size(), 10000);
}
