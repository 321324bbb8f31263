// The histogram chart's report painter: 21 bins of 40 ms around the mode on a
// fixed grid, with the index value in the label row.
#include "app/charts/BinCounts.h"
#include "app/charts/KVRChartHistogram.h"
#include "app/charts/ReportPlotFrame.h"

#include "platform/format/Format.h"

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr std::uint32_t kBinMs = 40;
// 51 bins of 40 ms cover 0 up to but not including 2040 ms.
constexpr std::size_t kBins = 51;
constexpr std::size_t kWindow = 21;
constexpr std::size_t kMajorEvery = 5;

// Keeps the whole window inside the bins, which drawReportBars relies on when it reads bins[first
// + k] without a test: mode 5 starts at 0, mode 20 at 10, and mode 45 at 30, so the last index
// read is 50.
std::size_t windowStart(std::size_t mode) {
    if (mode <= 9)
        return 0;
    if (mode + 10 > kBins - 1)
        return kBins - kWindow;
    return mode - 10;
}

struct Plot {
    float left, top, width, height;
    float bottom() const { return top + height; }
};

void drawReportGrid(Graphics* g, const ReportPlotLook& look, const Plot& p, float yMax, std::size_t first,
                    const QString& yFormat, const QString& xFormat) {
    const float bin = p.width / kWindow;
    // Twelve minor rows put three into each quarter, so every third line falls under a major one.
    for (int j = 0; j <= 12; ++j)
        g->DrawLine(&look.minor, p.left, p.bottom() - j * p.height / 12, p.left + p.width,
                    p.bottom() - j * p.height / 12);
    for (std::size_t k = 0; k <= kWindow; ++k)
        g->DrawLine(&look.minor, p.left + k * bin, p.top, p.left + k * bin, p.bottom());
    for (int j = 0; j <= 4; ++j) {
        const float y = p.bottom() - j * p.height / 4;
        g->DrawLine(&look.major, p.left, y, p.left + p.width, y);
        // The cast matches the integer the format is given and drops the fraction: a top of 110
        // labels the quarters 0, 27, 55, 82 and 110.
        look.yTick(g, p.left, y, Sprintf(yFormat, static_cast<int>(j * yMax / 4)));
    }
    for (std::size_t k = 0; k <= kWindow; k += kMajorEvery) {
        const float x = p.left + k * bin;
        g->DrawLine(&look.major, x, p.top, x, p.bottom());
        // The labels are in seconds: a bin is 0.04 and five bins are 0.2. A window starting at bin
        // 10 reads 0.4, 0.6, 0.8, 1.0 and 1.2. The division k / kMajorEvery is exact, as k moves
        // in steps of five.
        look.xTick(g, x, p.bottom(), Sprintf(xFormat, first * 0.04 + (k / kMajorEvery) * 0.2));
    }
    // The major lines stop at bin 20 of 21, so the right border needs a line of its own.
    g->DrawLine(&look.major, p.left + p.width, p.top, p.left + p.width, p.bottom());
}

void drawReportBars(Graphics* g, const ReportPlotLook& look, const Plot& p, float yMax,
                    const std::vector<std::uint32_t>& bins, std::size_t first) {
    // Without counts the top is 0 and the bar heights would divide by it; the grid is still drawn,
    // with every Y label at 0.
    if (yMax <= 0)
        return;
    const float bin = p.width / kWindow;
    SolidBrush fill(Color(200, 200, 200));
    for (std::size_t k = 0; k < kWindow; ++k) {
        const std::uint32_t c = bins[first + k];
        if (c == 0)
            continue;
        // The top lies 10 % above the mode's count, so the tallest bar takes about 91 % of the
        // plot's height.
        const float h = c * p.height / yMax;
        const float x = p.left + k * bin;
        g->FillRectangle(&fill, RectF(x, p.bottom() - h, bin, h));
        const PointF edge[4] = {PointF(x, p.bottom()), PointF(x, p.bottom() - h),
                                PointF(x + bin, p.bottom() - h), PointF(x + bin, p.bottom())};
        g->DrawLines(&look.outline, edge, 4);
    }
}

} // namespace

void CKVRChartHistogram::DrawReport(Graphics* g, float x, float y, float width, float height,
                                    const std::vector<int>& rr, int style, const QString& yFormat,
                                    const QString& xFormat, const QString& label, double value, BYTE flag) {
    if (!g || !ReportStyleDraws(style))
        return;
    const ReportBlock block = SplitReportBlock(x, y, width, height);
    const ReportPlotLook look;
    const std::vector<std::uint32_t> bins = CountIntoBins(rr.data(), rr.size(), kBinMs, kBins);
    const std::size_t first = windowStart(FirstModalBin(bins));
    // The room for the Y labels is estimated from a five-digit sample, one font size per
    // character, instead of being measured. With a plain integer format that is five font sizes.
    const float labelColumn = Sprintf(yFormat, 12345).size() * ReportPlotLook::kFontSize;
    const Plot plot{block.area.X + labelColumn, block.area.Y, block.area.Width - labelColumn - 2,
                    block.area.Height - kReportXLabelBand};
    const float yMax = bins[FirstModalBin(bins)] * 1.1f;
    // The grid goes first, so the filled bars cover its lines.
    drawReportGrid(g, look, plot, yMax, first, yFormat, xFormat);
    drawReportBars(g, look, plot, yMax, bins, first);
    DrawReportLabelRow(g, block, width, label, Sprintf(QStringLiteral("%.0f"), value), flag != 0);
}
