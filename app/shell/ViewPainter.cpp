/*
 * Paints the view through two independent functions: one fills the client area and draws the grip,
 * the other draws the edge in window coordinates. Both turn smoothing off first, so that one-pixel
 * strokes stay sharp. Later strokes lie over earlier ones, so the drawing order decides how shared
 * pixels look.
 */
#include "app/shell/ViewPainter.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ColorMath.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Pen.h"

using Gdiplus::Color;
using Gdiplus::Pen;
using Gdiplus::SolidBrush;

namespace {
const Color kClientColour(190, 255, 140);
constexpr int kGripDots = 3;
constexpr int kGripStep = 5;
} // namespace

void PaintViewClient(Gdiplus::Graphics& g, int clientHeight, float m, float w) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    g.Clear(kClientColour);
    // With m = 8 and w = 200 the gap runs from 208 to 216 and x is 211, so the two-pixel dot
    // covers columns 211 and 212.
    const int x = static_cast<int>(m + w + m / 2 - 1);
    int y = clientHeight / 2 - kGripStep;
    const SolidBrush light(Color(255, 255, 255));
    const SolidBrush shade(Color(128, 0, 0, 0));
    // Each dot: a white corner at the top left, a shade along the right and
    // the bottom, both ends of every stroke included.
    for (int dot = 0; dot < kGripDots; ++dot, y += kGripStep) {
        g.FillRectangle(&light, x, y, 1, 2);
        g.FillRectangle(&light, x + 1, y, 1, 1);
        // The shade is half transparent and tints the white pixel at the top right; drawn before
        // the white, it would vanish there.
        g.FillRectangle(&shade, x + 1, y, 1, 3);
        g.FillRectangle(&shade, x, y + 2, 1, 1);
    }
}

void PaintViewEdge(Gdiplus::Graphics& g, int r, int b) {
    g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    const Color base(kFrameBaseColor);
    const Pen lightShadow(DarkenColor(40, LightenColor(220, base)));
    const Pen light(LightenColor(220, base));
    const Pen baseLine(base);
    const Pen dark(DarkenColor(95, base));
    const Pen darker(DarkenColor(150, base));
    g.DrawLine(&lightShadow, 2, b, r - 1, b);
    g.DrawLine(&light, 2, b + 1, r - 1, b + 1);
    g.DrawLine(&baseLine, 0, 0, 0, b + 1);
    g.DrawLine(&dark, 1, 0, 1, b + 1);
    g.DrawLine(&baseLine, r + 1, 0, r + 1, b + 1);
    g.DrawLine(&dark, r, 0, r, b + 1);
    // Drawn after the side lines, so it covers their dark pixels at (1, 0) and (r, 0).
    g.DrawLine(&baseLine, 0, 0, r, 0);
    g.DrawLine(&darker, 1, 1, r, 1);
}
