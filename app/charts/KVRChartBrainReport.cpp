// The brain map chart's report painter: a still picture of the first map,
// from window scores kept as they are, so every print is the same.
#include "app/charts/KVRChartBrain.h"

#include "KVRSDK/Numkit/ValueGrid.h"
#include "KVRSDK/StringIds.h"
#include "app/charts/ChartText.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <memory>
#include <new>

using namespace Gdiplus;

namespace {

// Paints a still brain map for a printed page. DrawReport checks its input, reserves a label row,
// turns the series into 25 window scores, interpolates them into one map and tints that, then adds
// the colour scale and, if asked, the texts. It is static and uses no chart state, lock or random
// generator, so equal input gives an equal picture.
constexpr int kReportWindows = 25;
constexpr float kLabelRow = 4.0f; // mm

// The first map from the series, or empty.
std::vector<uint16_t> reportMap(const int* rr, int count) {
    std::vector<uint16_t> map;
    try {
        // Sized for two maps, although a single grid is interpolated into it; the caller reads it
        // from the start.
        map.assign(CKVRChartBrain::kMapValues, 0);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const std::vector<double> scores =
        ComputeBrainWindowScoresAsIs(std::vector<int>(rr, rr + count), kReportWindows);
    // A failed interpolation gives an empty map, and DrawReport then leaves the page without
    // picture, scale or texts.
    if (!InterpolateValueGrid(scores.data(), kReportWindows, map.data(), kBrainPictureWidth,
                              kBrainPictureHeight, 5))
        return {};
    return map;
}

void drawReportScale(Graphics* g, const RectF& scale) {
    const Color colours[9] = {Color(0, 0, 0),     Color(255, 0, 0),   Color(255, 128, 0),
                              Color(255, 255, 0), Color(128, 255, 0), Color(0, 200, 0),
                              Color(0, 255, 0),   Color(0, 255, 255), Color(0, 0, 255)};
    // GDI+ needs the positions to start at 0, end at 1 and match the colours one for one.
    const REAL positions[9] = {0.0f, 0.11f, 0.22f, 0.33f, 0.5f, 0.67f, 0.78f, 0.89f, 1.0f};
    LinearGradientBrush brush(scale, colours[0], colours[8], LinearGradientModeHorizontal);
    brush.SetInterpolationColors(colours, positions, 9);
    g->FillRectangle(&brush, scale);
    Pen outline(Color(128, 128, 128), 0.1f);
    g->DrawRectangle(&outline, scale);
}

} // namespace

void CKVRChartBrain::DrawReport(Graphics* g, RectF area, const int* rr, int count, double value,
                                const QString& lowText, const QString& highText, bool inlineLabel,
                                bool drawTexts) {
    if (!g || !rr || count <= kBrainMinIntervals)
        return;
    RectF square, labelRow;
    LayoutLabelRow(area.X, area.Y, area.Width, area.Height, 1, kLabelRow, &square, &labelRow, true);
    const std::vector<uint16_t> map = reportMap(rr, count);
    if (map.empty())
        return;
    // The same map serves as both ends of the fade, so no second map is needed for a still
    // picture.
    const std::unique_ptr<Bitmap> picture(TintBrainPicture(map.data(), map.data(), 0.0f));

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const float pictureH = 0.8f * square.Height;
    const float pictureW = square.Width * kBrainPictureWidth / kBrainPictureHeight * 0.8f;
    const RectF placed(square.X + (square.Width - pictureW) / 2, square.Y + (square.Height - pictureH) / 2,
                       pictureW, pictureH);
    if (picture)
        g->DrawImage(picture.get(), placed);

    // A 2 mm strip along the bottom of the square, as wide as the picture and aligned with it.
    const RectF scale(placed.X, square.Y + square.Height - 2.0f, pictureW, 2.0f);
    drawReportScale(g, scale);
    if (!drawTexts)
        return;

    const Font font(FontFamily::GenericSansSerif(), 2.0f, FontStyleRegular, UnitMillimeter);
    // The low text's box lies left of the scale with a 2 mm gap, and the high text's box mirrors
    // it. For a scale from 50 to 90 they span 8 to 48 and 92 to 132.
    const RectF box(scale.X - (pictureW + 2), scale.Y - 2, scale.Width, scale.Height + 4);
    const Color black(0, 0, 0);
    DrawAlignedText(g, lowText, font, box, StringAlignmentFar, StringAlignmentCenter, black);
    DrawAlignedText(g, highText, font, RectF(box.X + 2 * (pictureW + 2), box.Y, box.Width, box.Height),
                    StringAlignmentNear, StringAlignmentCenter, black);
    // Never prints less than 1%: a value of 0.3 is shown as 1%.
    const double shown = std::max(value, 1.0);
    DrawLabelValue(g, RectF(area.X, area.Y, area.Width, std::min(kLabelRow, labelRow.Height)),
                   IDS_P_ABCD_PRM4, platform::format::Sprintf(QStringLiteral("%.0f%%"), shown), inlineLabel);
}
