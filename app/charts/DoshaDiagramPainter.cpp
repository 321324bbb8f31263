/*
 * Paints the dosha diagram layer by layer onto a graphics object the caller supplies. Glows, orbs
 * and labels each walk the requested member range and ask the geometry code for the place of every
 * member, so layers given the same box, shares and range line up. Pictures, names, shares and
 * angles are all indexed by member number, even when the range starts later. The caller chooses
 * the order of the layers, and with it what covers what.
 */
#include "app/charts/DoshaDiagramPainter.h"

#include "KVRSDK/RectFitting.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

using namespace Gdiplus;

const std::array<UINT, kDoshaMemberCount> kDoshaOrbPictureIds = {632, 629, 630, 631, 633, 634, 635, 636};
// Air and vata use the same glow picture, and so do earth and kapha.
const std::array<UINT, kDoshaMemberCount> kDoshaGlowPictureIds = {643, 640, 642, 645, 641, 640, 644, 642};
const std::array<UINT, kDoshaMemberCount> kDoshaNameIds = {
    IDS_TEXT_DOSHA_SPACE, IDS_TEXT_DOSHA_AIR,  IDS_TEXT_DOSHA_EARTH, IDS_TEXT_DOSHA_FIRE,
    IDS_TEXT_DOSHA_WATER, IDS_TEXT_DOSHA_VATA, IDS_TEXT_DOSHA_PITTA, IDS_TEXT_DOSHA_KAPHA};

namespace {

constexpr float kOrbAlpha = 0.85f;

// Keeps the colours and multiplies alpha by `alpha`.
ColorMatrix alphaMatrix(float alpha) {
    // An identity matrix except for the alpha entry at row and column 3.
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    m.m[3][3] = alpha;
    return m;
}

} // namespace

DoshaNames LoadDoshaNames() {
    DoshaNames names;
    for (int i = 0; i < kDoshaMemberCount; ++i)
        names[static_cast<std::size_t>(i)] =
            g_languageTable.GetString(kDoshaNameIds[static_cast<std::size_t>(i)]);
    return names;
}

Color DoshaLineColour() {
    return Color(128, 200, 255, 255);
}

void DrawDoshaTriangle(Graphics* g, const RectF& box, float penWidth) {
    Pen pen(DoshaLineColour(), penWidth);
    const std::array<Point, 3> triangle = DoshaTriangle(box);
    // Tension 0 makes the closed curve run straight between its points, which gives a triangle.
    g->DrawClosedCurve(&pen, triangle.data(), 3, 0.0f);
}

void DrawDoshaLines(Graphics* g, const RectF& box, float penWidth) {
    DrawDoshaTriangle(g, box, penWidth);
    Pen pen(DoshaLineColour(), penWidth);
    g->DrawEllipse(&pen, ElementCircle(box));
}

void DrawDoshaGlows(Graphics* g, const RectF& box, const DoshaShares& shares, const DoshaPictures& glows,
                    const std::array<float, kDoshaMemberCount>& angles, const DoshaMemberRange& range) {
    const float unit = DoshaDiagramUnit(box);
    for (int i = range.first; i < range.end; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        Image* glow = glows[slot];
        if (!glow)
            continue;
        const DoshaMemberPlace place = PlaceDoshaMember(box, i, shares[slot], range.positionScale);
        // The glow is fitted to a square of 4 units, independent of the orb radius; only the
        // inflation below depends on the share.
        RectF fitted;
        FitRectInside(place.centre.X - 2 * unit, place.centre.Y - 2 * unit, 4 * unit, 4 * unit,
                      static_cast<float>(glow->GetWidth()), static_cast<float>(glow->GetHeight()), &fitted);
        const float grow = DrawnShare(shares[slot]) / 100.0f;
        // Inflate adds the amount on both sides and keeps the centre: share 50 doubles the fitted
        // size and share 100 triples it.
        fitted.Inflate(fitted.Width * grow, fitted.Height * grow);
        const float cx = fitted.X + fitted.Width / 2;
        const float cy = fitted.Y + fitted.Height / 2;
        // GDI+ puts each new transform in front of the earlier ones, so points are moved to the
        // origin first, then turned, then moved back. The angle is in degrees.
        g->TranslateTransform(cx, cy);
        g->RotateTransform(angles[slot]);
        g->TranslateTransform(-cx, -cy);
        g->DrawImage(glow, fitted);
        // Resets to identity so that the next glow does not add to this turn. A transform the
        // caller had set is lost as well, so anything drawn afterwards starts from identity.
        g->ResetTransform();
    }
}

void DrawDoshaOrbs(Graphics* g, const RectF& box, const DoshaShares& shares, const DoshaPictures& orbs,
                   const DoshaMemberRange& range) {
    ImageAttributes attributes;
    const ColorMatrix matrix = alphaMatrix(kOrbAlpha);
    attributes.SetColorMatrix(&matrix);
    // The interpolation mode is saved here and put back after the loop, so later layers are not
    // affected.
    const InterpolationMode before = g->GetInterpolationMode();
    g->SetInterpolationMode(InterpolationModeHighQualityBicubic);
    for (int i = range.first; i < range.end; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        Image* orb = orbs[slot];
        if (!orb)
            continue;
        const DoshaMemberPlace place = PlaceDoshaMember(box, i, shares[slot], range.positionScale);
        const RectF square(place.centre.X - place.radius, place.centre.Y - place.radius, 2 * place.radius,
                           2 * place.radius);
        // The whole picture is stretched into the square, so one that is not square would be
        // distorted.
        g->DrawImage(orb, square, 0, 0, static_cast<REAL>(orb->GetWidth()),
                     static_cast<REAL>(orb->GetHeight()), UnitPixel, &attributes);
    }
    g->SetInterpolationMode(before);
}

void DrawDoshaLabels(Graphics* g, const RectF& box, const DoshaShares& shares, const DoshaNames& names,
                     const Color& colour, float fontScale, const DoshaMemberRange& range) {
    SolidBrush brush(colour);
    for (int i = range.first; i < range.end; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const DoshaMemberPlace place = PlaceDoshaMember(box, i, shares[slot], range.positionScale);
        StringFormat format;
        format.SetAlignment(place.horizontal);
        format.SetLineAlignment(place.vertical);
        // Share 0 gives 10 points, 50 gives 20 and 100 gives 30, before the font scale. The box
        // size has no part in it, so a caller with a larger box must raise the scale itself.
        const float size = (DrawnShare(shares[slot]) / 5.0f + 10.0f) * fontScale;
        Font font(QStringLiteral("Arial"), size, FontStyleBold, UnitPoint);
        g->DrawString(DoshaMemberLabel(names[slot], shares[slot]), -1, &font, place.labelBox, &format,
                      &brush);
    }
}
