// The scatterogram chart's report painter: the points of 840 ms around the
// most frequent interval on a fixed grid, clipped to the plot, with the value
// in the label row.
#include "app/charts/BinCounts.h"
#include "app/charts/KVRChartScatterogram2.h"
#include "app/charts/ReportPlotFrame.h"

#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

// The range in ms that the report plot shows, used for both axes.
struct Window {
    float from, to;
};

Window windowOf(const std::vector<int>& rr) {
    const float a = 40.0f * FirstModalBin(CountIntoBins(rr.data(), rr.size(), 40, 51));
    // The same placing as in FitToData but without its upper stop, since the report has no fixed
    // count to stay within: a = 2000 gives 1600 to 2440.
    return a >= 400 ? Window{a - 400, a + 440} : Window{0, 840};
}

void drawReportGrid(Graphics* g, const ReportPlotLook& look, const RectF& p, const Window& w,
                    const QString& yFormat, const QString& xFormat) {
    // Eleven lines make ten steps of 84 ms each way. They are drawn before the major lines, which
    // then cover every second one.
    for (int i = 0; i <= 10; ++i) {
        g->DrawLine(&look.minor, p.X, p.GetBottom() - i * p.Height / 10, p.GetRight(),
                    p.GetBottom() - i * p.Height / 10);
        g->DrawLine(&look.minor, p.X + i * p.Width / 10, p.Y, p.X + i * p.Width / 10, p.GetBottom());
    }
    for (int j = 0; j <= 5; ++j) {
        // One value labels both axes because they share the window. For 400 to 1240 the steps are
        // 168 ms, so the labels stand for 0.4, 0.568 and so on up to 1.24 seconds.
        const double seconds = (w.from + j * (w.to - w.from) / 5) / 1000.0;
        const float y = p.GetBottom() - j * p.Height / 5;
        const float x = p.X + j * p.Width / 5;
        g->DrawLine(&look.major, p.X, y, p.GetRight(), y);
        look.yTick(g, p.X, y, Sprintf(yFormat, seconds));
        g->DrawLine(&look.major, x, p.Y, x, p.GetBottom());
        look.xTick(g, x, p.GetBottom(), Sprintf(xFormat, seconds));
    }
}

} // namespace

void CKVRChartScatterogram2::DrawReport(Graphics* g, float x, float y, float width, float height,
                                        const std::vector<int>& rr, int style, const QString& yFormat,
                                        const QString& xFormat, const QString& label, double value,
                                        BYTE flag) {
    if (!g || !ReportStyleDraws(style))
        return;
    const ReportBlock block = SplitReportBlock(x, y, width, height);
    const ReportPlotLook look;
    const Window w = windowOf(rr);
    // Reserves one font size per character of a formatted zero, so a format that gives "0.00" gets
    // four font sizes.
    const float labelColumn = Sprintf(yFormat, 0.0).size() * ReportPlotLook::kFontSize;
    const RectF plot(block.area.X + labelColumn, block.area.Y, block.area.Width - labelColumn - 2,
                     block.area.Height - kReportXLabelBand);
    drawReportGrid(g, look, plot, w, yFormat, xFormat);

    // The points have no upper limit: clipped, they stay inside the plot.
    Region saved;
    // The caller's clip is saved and only narrowed, so points stay within it as well. It has to be
    // back before the label row, which is drawn outside the plot.
    g->GetClip(&saved);
    g->IntersectClip(plot);
    SolidBrush fill(Color(255, 255, 255));
    const float span = w.to - w.from;
    // Takes whole pairs, so an odd last value is left out.
    for (size_t k = 0; k + 1 < rr.size(); k += 2) {
        const float px = plot.X + (rr[k] - w.from) * plot.Width / span;
        // Subtracted from the bottom because page Y grows downwards. In the window 400 to 1240 a
        // value of 820 lies at (820 - 400) / 840, halfway up.
        const float py = plot.GetBottom() - (rr[k + 1] - w.from) * plot.Height / span;
        g->FillEllipse(&fill, px - 0.5f, py - 0.5f, 1.0f, 1.0f);
        g->DrawEllipse(&look.outline, px - 0.5f, py - 0.5f, 1.0f, 1.0f);
    }
    g->SetClip(&saved);
    DrawReportLabelRow(g, block, width, label, Sprintf(QStringLiteral("%.2f"), value), flag != 0);
}
