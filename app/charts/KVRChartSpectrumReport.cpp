// The spectrum chart's report painter: the pie of the band shares, their
// texts and the LF/HF ratio, in the units of the report page (millimetres).
#include "app/charts/ChartText.h"
#include "app/charts/KVRChartSpectrum.h"
#include "app/charts/SpectrumPie.h"

#include "KVRSDK/Numkit/RRSpectrum.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// The label of the LF/HF ratio row, with the norm printed after it.
constexpr UINT kRatioLabelId = IDS_TAB_PARAM_BASE + 18;
constexpr float kRowHeight = 4.0f;
constexpr float kTextSize = 2.5f; // mm

struct ReportShares {
    double hf = 0, lf = 0, vlf = 0;
};

// No spectrum is asked for, only the band sums. The first two sums together make the VLF share,
// and the initialiser follows the order of the fields: HF, LF, VLF.
ReportShares sharesOf(const int* rr, int count) {
    double p0 = 0, p1 = 0, p2 = 0, p3 = 0, total = 0;
    ComputeRRSpectrum(rr, count, nullptr, p0, p1, p2, p3, total);
    ReportShares s{p3, p2, p0 + p1};
    BandPowersToPercent(s.vlf, s.lf, s.hf, total);
    return s;
}

} // namespace

void CKVRChartSpectrum::DrawReport(Graphics* g, RectF rect, const int* rr, int count, double /*unused*/,
                                   const int* /*secondRR*/, int /*secondCount*/, const QString& /*title*/,
                                   const QString& hfFormat, const QString& lfFormat, const QString& vlfFormat,
                                   bool inlineLabel, bool texts) {
    if (!g)
        return;
    RectF square, row;
    LayoutLabelRow(rect.X, rect.Y, rect.Width, rect.Height, 1, kRowHeight, &square, &row, true);
    const ReportShares shares = sharesOf(rr, count);
    const auto hf = static_cast<float>(shares.hf);
    const auto lf = static_cast<float>(shares.lf);

    g->SetSmoothingMode(SmoothingModeAntiAlias);
    SpectrumPieGeometry pie;
    pie.cx = square.X + square.Width / 2;
    // The centre is raised by 17 % of the height. In a square of 60 it lies 30 - 10.2 = 19.8 below
    // the top, and the radius is the smaller of 33 and 36.
    pie.cy = square.Y + square.Height / 2 - square.Height * 0.17f;
    pie.radius = std::min(square.Width * 0.55f, square.Height * 0.6f);
    pie.rimOffset = 7.5f;
    pie.layers = 15;
    // Fifteen layers of 0.2 add up to 3 mm.
    pie.layerStep = 0.2f;
    // The order is HF, LF, VLF, in green, orange and red like the texts further down; it must
    // match that of kSpectrumPieTop, as one index reads both.
    const Color sides[3] = {Color(0, 200, 0), Color(200, 100, 0), Color(200, 0, 0)};
    for (int band = 0; band < 3; ++band) {
        pie.top[band] = kSpectrumPieTop[band];
        pie.side[band] = sides[band];
    }
    // The VLF share isn't passed, so the pie can only take it as what HF and LF leave over.
    DrawSpectrumPie(g, pie, hf, lf);
    if (!texts)
        return;

    const Font font(FontFamily::GenericSansSerif(), kTextSize, FontStyleRegular, UnitMillimeter);
    // The three texts share the pie's square and stay apart by their alignment, which puts each in
    // a different corner.
    DrawAlignedText(g, Sprintf(hfFormat, shares.hf), font, square, StringAlignmentNear, StringAlignmentFar,
                    Color(0, 128, 0));
    DrawAlignedText(g, Sprintf(lfFormat, shares.lf), font, square, StringAlignmentFar, StringAlignmentNear,
                    Color(168, 84, 0));
    DrawAlignedText(g, Sprintf(vlfFormat, shares.vlf), font, square, StringAlignmentFar, StringAlignmentFar,
                    Color(255, 64, 64));

    // The row starts where the layout placed it but spans the whole report width, and its height
    // is at most 4 mm.
    const RectF ratioRow(row.X, row.Y, rect.Width, std::min(kRowHeight, row.Height));
    // The small addend keeps the division defined when HF is 0 and vanishes in the rounding
    // otherwise: 30 / 20.0001 still prints 1.50.
    const QString value = Sprintf(QStringLiteral("%.2f"), shares.lf / (shares.hf + 0.0001));
    const QString label = g_languageTable.GetString(kRatioLabelId) + QStringLiteral(" (1,50-2,00)");
    DrawLabelText(g, ratioRow, label, value, inlineLabel);
}
