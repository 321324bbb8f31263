// The layers of the dosha diagram in a box: the triangle and the element
// circle, the turning glows, the orbs and the labels. The chart paints all
// of them each frame; the report painter paints the still ones.
#pragma once

#include "app/charts/DoshaDiagramGeometry.h"

#include "platform/gfx/Gdiplus.h"

#include <QString>

#include <array>

using DoshaPictures = std::array<Gdiplus::Image*, kDoshaMemberCount>;
using DoshaNames = std::array<QString, kDoshaMemberCount>;

// Picture and name ids of the members, in member order.
extern const std::array<UINT, kDoshaMemberCount> kDoshaOrbPictureIds;
extern const std::array<UINT, kDoshaMemberCount> kDoshaGlowPictureIds;
extern const std::array<UINT, kDoshaMemberCount> kDoshaNameIds;

// The members a diagram shows and how far from the box centre it places
// them (the element chart's 0.6).
struct DoshaMemberRange {
    int first = 0;
    int end = kDoshaMemberCount;
    float positionScale = 1.0f;
};

// The member names from the language table.
DoshaNames LoadDoshaNames();

// The pen of the triangle and the circles: a half-transparent pale cyan.
Gdiplus::Color DoshaLineColour();
// The dosha triangle and the element circle.
void DrawDoshaLines(Gdiplus::Graphics* g, const Gdiplus::RectF& box, float penWidth);
void DrawDoshaTriangle(Gdiplus::Graphics* g, const Gdiplus::RectF& box, float penWidth);
// Each glow fitted around its member, grown by the share and turned by its
// angle about its centre. A missing picture is skipped.
void DrawDoshaGlows(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const DoshaShares& shares,
                    const DoshaPictures& glows, const std::array<float, kDoshaMemberCount>& angles,
                    const DoshaMemberRange& range = {});
// Each orb filling its circle at 0.85 alpha. A missing picture is skipped.
void DrawDoshaOrbs(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const DoshaShares& shares,
                   const DoshaPictures& orbs, const DoshaMemberRange& range = {});
// Each label in bold Arial of (share / 5 + 10) · fontScale points.
void DrawDoshaLabels(Gdiplus::Graphics* g, const Gdiplus::RectF& box, const DoshaShares& shares,
                     const DoshaNames& names, const Gdiplus::Color& colour, float fontScale,
                     const DoshaMemberRange& range = {});
