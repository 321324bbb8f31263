/*
 * Paints a human silhouette in three stacked colour bands by moving a clip rectangle down the
 * figure and filling the complete outline once per band, so the polygon itself is never cut. A
 * second routine writes the same three shares as text. Both work from the box and shares passed in
 * and keep no state, so neither needs the other to have run.
 */
#include "app/charts/HumanBands.h"

#include "app/charts/ChartText.h"
#include "app/charts/HumanFigure.h"

#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

void DrawHumanBands(Graphics* g, const RectF& box, const BandShares& shares, const Pen& outline) {
    const HumanPolygon figure = PlaceHumanOutline(box, 0.8f);
    // The 0.8 here and the 0.1 used for the top must match the placement inside PlaceHumanOutline,
    // or the bands drift off the figure.
    const float top = box.Y + 0.1f * box.Height;
    const float h = 0.8f * box.Height;
    Region saved;
    g->GetClip(&saved);
    // With a box 500 high, h is 400 and a share of 25 gives a band of 100. Shares adding up to
    // less than 100 leave the feet unfilled.
    const float heights[3] = {h * shares.hf / 100, h * shares.lf / 100, h * shares.vlf / 100};
    const Color fills[3] = {Color(255, 64, 255, 64), Color(255, 255, 220, 64), Color(255, 96, 128, 255)};
    float y = top;
    for (int band = 0; band < 3; ++band) {
        g->SetClip(RectF(box.X, y, box.Width, heights[band]));
        FillHumanOutline(g, figure, SolidBrush(fills[band]));
        y += heights[band];
    }
    // The caller's clip returns before the outline is drawn, so the last band's rectangle does not
    // cut the pen line.
    g->SetClip(&saved);
    DrawHumanOutline(g, figure, outline);
}

void DrawBandShareTexts(Graphics* g, const RectF& box, const BandShares& shares, const Font& font) {
    const RectF upper(box.X, box.Y, box.Width, box.Height / 2);
    const RectF lower(box.X, box.Y + box.Height / 2, box.Width, box.Height / 2);
    DrawAlignedText(g, Sprintf(g_languageTable.GetString(IDS_FORMAT_HF), static_cast<double>(shares.hf)),
                    font, upper, StringAlignmentFar, StringAlignmentCenter, Color(0, 128, 0));
    DrawAlignedText(g, Sprintf(g_languageTable.GetString(IDS_FORMAT_LF), static_cast<double>(shares.lf)),
                    font, box, StringAlignmentFar, StringAlignmentCenter, Color(168, 84, 0));
    DrawAlignedText(g, Sprintf(g_languageTable.GetString(IDS_FORMAT_VLF), static_cast<double>(shares.vlf)),
                    font, lower, StringAlignmentFar, StringAlignmentCenter, Color(0, 84, 168));
}
