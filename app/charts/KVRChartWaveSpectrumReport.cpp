// The wave-band chart's report painter: the grid of the fifths, the five
// bands with white-to-colour gradients, their shares, the fixed labels of
// the fifths and the bands' names, in millimetres.
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartWaveSpectrum.h"
#include "app/charts/WaveBandColours.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Numkit/WaveBandPowers.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <vector>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// Fewer clean intervals than this give flat bands.
constexpr int kLeastIntervals = 58;
constexpr float kLabelBand = 5.0f; // mm under the band area
// For the last band the eighth point is index 35, one past the 35 band values, so the array given
// to drawBand needs at least 36 entries.
constexpr int kReportPoints = 8;   // every band, the last included, has eight points
const char* const kBoundaryLabels[6] = {"0Hz", "4Hz", "8Hz", "13Hz", "19Hz", "25Hz"};

void drawReportGrid(Graphics* g, const RectF& bands) {
    Pen pen(DarkenColor(5, Color(252, 240, 201)), 0.1f);
    for (int j = 0; j <= 10; ++j) {
        const float y = bands.GetBottom() - static_cast<float>(j) * bands.Height / 10;
        g->DrawLine(&pen, bands.X, y, bands.GetRight(), y);
    }
    // The six vertical lines fall on the band boundaries, since a band's seven steps of a
    // thirty-fifth of the width make one fifth.
    for (int j = 0; j <= 5; ++j) {
        const float x = bands.X + static_cast<float>(j) * bands.Width / 5;
        g->DrawLine(&pen, x, bands.Y, x, bands.GetBottom());
    }
}

void drawBand(Graphics* g, const RectF& bands, const double* values, int b, double yScale) {
    const int first = CKVRChartWaveSpectrum::kValuesPerBand * b;
    // Divides by 35, not by 34 as the band view on screen does, so that all five bands are equally
    // wide and the eighth point of the last one lands on the right edge.
    const float step = bands.Width / CKVRChartWaveSpectrum::kValueCount;
    std::vector<PointF> polygon;
    double largest = 0.0;
    polygon.emplace_back(bands.X + static_cast<float>(first) * step, bands.GetBottom());
    for (int k = 0; k < kReportPoints; ++k) {
        polygon.emplace_back(bands.X + static_cast<float>(first + k) * step,
                             bands.GetBottom() - static_cast<float>(yScale * values[first + k]));
        // Includes the shared eighth point, so the gradient also covers a band whose highest point
        // is its right end.
        largest = std::max(largest, values[first + k]);
    }
    polygon.emplace_back(polygon.back().X, bands.GetBottom());
    const float top = bands.GetBottom() - static_cast<float>(yScale * largest);
    const float width = polygon.back().X - polygon.front().X;
    // Runs from opaque white at the peak to the band colour at the bottom, so the fill covers the
    // grid lines beneath it. The extra 0.1 mm keeps the rectangle from being empty when the band
    // is flat.
    LinearGradientBrush gradient(RectF(polygon.front().X, top - 0.1f, width, bands.GetBottom() - top + 0.1f),
                                 Color(255, 255, 255), kWaveBandColours[b].main, LinearGradientModeVertical);
    g->FillPolygon(&gradient, polygon.data(), static_cast<INT>(polygon.size()));
    Pen line(kWaveBandColours[b].dark, 0.1f);
    g->DrawLines(&line, polygon.data() + 1, kReportPoints);
}

} // namespace

// Works only from its arguments and touches no chart state, so it needs no window and no lock. A
// null or too short series leaves the values at zero, and the page still gets its grid, flat
// bands, 0% shares and labels.
void CKVRChartWaveSpectrum::DrawReport(Graphics* g, RectF area, const int* rr, int count,
                                       const QString (&formats)[kBands]) {
    if (!g)
        return;
    std::vector<double> values(kWaveSpectrumPoints, 0.0);
    if (rr && count >= kLeastIntervals) {
        ComputeWaveBandPowers(std::vector<int>(rr, rr + count), values.data());
        // Repeats the last band value as the eighth point of the last band, which therefore ends
        // level at the right edge. Shares and scale look only at the first 35 values, so the copy
        // is not counted twice.
        values[kValueCount] = values[kValueCount - 1];
    }
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const RectF bands(area.X, area.Y, area.Width, area.Height - kLabelBand);
    drawReportGrid(g, bands);
    const double largest = *std::max_element(values.begin(), values.begin() + kValueCount);
    // The peak reaches half the height: with bands 50 mm high and a largest value of 2, one unit
    // is 12.5 mm and the peak 25 mm.
    const double yScale = largest != 0.0 ? bands.Height / largest * 0.5 : 0.0;
    for (int b = 0; b < kBands; ++b)
        drawBand(g, bands, values.data(), b, yScale);

    const Font shareFont(FontFamily::GenericSansSerif(), 4.0f, FontStyleBold, UnitMillimeter);
    const Font labelFont(FontFamily::GenericSansSerif(), 1.8f, FontStyleRegular, UnitMillimeter);
    const Font nameFont(FontFamily::GenericSansSerif(), 2.8f, FontStyleRegular, UnitMillimeter);
    const Color black(0, 0, 0);
    const float bandWidth = bands.Width / kBands;
    for (int b = 0; b < kBands; ++b) {
        const float firstX = bands.X + static_cast<float>(kValuesPerBand * b) * bands.Width / kValueCount;
        // One millimetre wider than the band on each side, which gives the centred texts some
        // room.
        const RectF box(firstX - 1.0f, area.Y, bandWidth + 2.0f, bands.Height - 0.1f * bands.Height);
        DrawAlignedText(g, Sprintf(QStringLiteral("%.0f%%"), BandShare(values.data(), b)), shareFont, box,
                        StringAlignmentCenter, StringAlignmentNear, kWaveBandColours[b].dark);
        RectF below = box;
        // Moves the same box down to the lower edge of the bands, where the strip reserved by
        // kLabelBand begins.
        below.Y += bands.Height;
        DrawAlignedText(g, QString::fromLatin1(kBoundaryLabels[b]), labelFont, below, StringAlignmentNear,
                        StringAlignmentNear, black);
        // Five bands have six boundaries, so the last band also prints the closing label,
        // right-aligned in the same box.
        if (b == kBands - 1)
            DrawAlignedText(g, QString::fromLatin1(kBoundaryLabels[kBands]), labelFont, below,
                            StringAlignmentFar, StringAlignmentNear, black);
        // Puts the name 2 mm lower, below the 1.8 mm boundary labels.
        below.Y += 2.0f;
        DrawAlignedText(g, BandName(formats[b]), nameFont, below, StringAlignmentCenter, StringAlignmentNear,
                        black);
    }
}
