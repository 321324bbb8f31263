// The filled curve over frequency bands that the spectrum curve and the
// wave-band charts draw: a soft blue glow under the line, then each band's
// strip of the plot filled under the curve in the band's translucent colour
// and the line over it in the band's outline colour.
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/WinTypes.h"

#include <span>

struct BandStrip {
    float left, right; // the strip spans the plot's whole height
    Gdiplus::Color fill;
    Gdiplus::Color line;
    float lineWidth = 1.0f;
};

// The spectral bands in their shared colours: VLF red, LF yellow, HF green.
inline const Gdiplus::Color kVlfFill(128, 255, 0, 0);
inline const Gdiplus::Color kLfFill(128, 255, 225, 0);
inline const Gdiplus::Color kHfFill(128, 0, 255, 0);
inline const Gdiplus::Color kVlfLine(172, 75, 75);
inline const Gdiplus::Color kLfLine(172, 172, 75);
inline const Gdiplus::Color kHfLine(75, 172, 75);

// Ten polylines of ARGB(2,0,0,255), 11 down to 2 pixels wide.
void DrawCurveGlow(Gdiplus::Graphics* g, std::span<const Gdiplus::PointF> line);

// Per strip: clipped to it, the closed outline filled (alternate rule) and
// the line drawn in the strip's line width. The clip is reset afterwards.
void DrawBandedCurve(Gdiplus::Graphics* g, const Gdiplus::RectF& plot,
                     std::span<const Gdiplus::PointF> outline, std::span<const Gdiplus::PointF> line,
                     std::span<const BandStrip> strips);
