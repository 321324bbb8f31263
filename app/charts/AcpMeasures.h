// The ACP disc chart's small measures: the level of a ring colour in the
// analysis engine's five-ramp palette, the place of a centralisation ratio on
// the chart's bar, the colours of the ACP badge, and the low share of the LF
// band.
#pragma once

#include "app/charts/ValueTones.h"

#include "platform/gfx/Gdiplus.h"

#include <cstdint>

// A COLORREF ring colour (red in the low byte) as an ARGB colour.
Gdiplus::Color RingColour(uint32_t colorRef, BYTE alpha);
// The same with each channel halved.
Gdiplus::Color HalvedRingColour(uint32_t colorRef, BYTE alpha);

// The palette runs blue, cyan, green, yellow, red, black; the level runs
// from 1 (blue) down to 0 (black), 0.2 per ramp.
double ColorToLevel(const Gdiplus::Color& colour);

// The place of a centralisation ratio on the bar, 0 (left) to 1 (right): nine
// equal segments between the limits 0, 0.3, 0.6, 1, 1.5, 2.5, 3, 5, 7 and 10,
// linear within each; a ratio of 0 or less counts as 0.001, above 10 as 10.
double CentralisationPosition(double ratio);

// The badge's tone by ACP value: red above 300 or below 35, orange above
// 145, green otherwise.
Tone AcpBadgeTone(double acp);

// 10 × (P4 + P5) / (P4 + P5 + P6 + P7) of the twelve band powers, in single
// precision: the share of the LF band below 0.095 Hz, 10 for all of it; 0
// when the four bands hold no power.
float LowLfShare(const double (&bands)[12]);
