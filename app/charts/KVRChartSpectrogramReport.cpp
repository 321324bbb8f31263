// The spectrum curve's report painter: title, a fine grid, five Y and nine X
// labels and the banded curve, in the units of the report page.
#include "app/charts/BandCurve.h"
#include "app/charts/KVRChartSpectrogram.h"

#include "platform/format/Format.h"

#include <algorithm>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr size_t kReportBins = 512;
// The X labels read in steps of 0.05 up to 0.4 over the plot's width.
constexpr double kXLabelStep = 0.05;
// Eight label steps of 0.05 reach this end, so it must change together with the step and the label
// loop.
constexpr float kXAxisEnd = 0.4f;

struct ReportPlot {
    float left, top, width, height;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
};

// Eight rows and 56 columns put one fine line between neighbouring Y labels and six between
// neighbouring X labels. The outer edges are left out because the axis lines cover them.
void drawFineGrid(Graphics* g, const ReportPlot& p, Pen* grid) {
    for (int j = 1; j < 8; ++j) {
        const float y = p.bottom() - p.height / 8 * static_cast<float>(j);
        g->DrawLine(grid, p.left, y, p.right(), y);
    }
    for (int j = 1; j < 56; ++j) {
        const float x = p.left + p.width / 56 * static_cast<float>(j);
        g->DrawLine(grid, x, p.top, x, p.bottom());
    }
}

} // namespace

void CKVRChartSpectrogram::DrawReport(Graphics* g, RectF area, const std::vector<double>& spectrum,
                                      const ReportLook& look, const QString& title, const QString& yFormat,
                                      const QString& xFormat, float labelWidth) {
    if (!g || spectrum.empty() || !look.axis || !look.grid || !look.vlfLine || !look.lfLine || !look.hfLine ||
        !look.font)
        return;
    // The peak is searched within the same bins that are drawn, so a value past the 512th can't
    // flatten the curve.
    const size_t n = std::min(spectrum.size(), kReportBins);
    const float fontSize = look.font->GetSize();
    // One font size is allowed per character: a format that yields "12345" at size 2.5 makes a
    // column of 12.5.
    if (labelWidth == 0.0f)
        labelWidth = static_cast<float>(Sprintf(yFormat, 12345.0).size()) * fontSize;
    const double largest = *std::max_element(spectrum.begin(), spectrum.begin() + static_cast<long>(n));
    // With a tenth of headroom the peak reaches 1 / 1.1, about 91 % of the plot height.
    const double ymax = largest * 1.1;
    const float th = fontSize + 1.0f;
    // The title row comes off the top; the label row and a tick of 1 unit come off the bottom. An
    // area of 100 x 60 with font size 3 and labels of 15 leaves a plot of 83 x 51.
    const ReportPlot p{area.X + labelWidth, area.Y + th, area.Width - labelWidth - 2.0f,
                       area.Height - th - (th + 1.0f)};

    // Ticks take the text's colour but the axis pen's width, so they are as thick as the lines
    // they extend.
    Pen textPen(look.text, look.axis->GetWidth());
    SolidBrush textBrush(look.text);
    StringFormat format(StringFormatFlagsNoClip);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetAlignment(StringAlignmentNear);
    g->DrawString(title, -1, look.font, RectF(p.left, area.Y, p.width, th), &format, &textBrush);

    // The fine grid comes first so that the axis lines lie over it where the two coincide.
    drawFineGrid(g, p, look.grid);
    format.SetAlignment(StringAlignmentFar);
    for (int i = 0; i <= 4; ++i) {
        const float y = p.bottom() - p.height / 4 * static_cast<float>(i);
        g->DrawLine(look.axis, p.left, y, p.right(), y);
        g->DrawLine(&textPen, p.left - 1.0f, y, p.left, y);
        // Labels are cut to whole numbers: a top of 2200 reads 0, 550, 1100, 1650, 2200, while a
        // top of 110 reads 27 at the first step instead of 27.5.
        const auto value = static_cast<unsigned>(static_cast<double>(i) * ymax / 4);
        // The text box reaches an eighth of the plot height above and below the line, so centred
        // text sits level with its tick.
        g->DrawString(Sprintf(yFormat, static_cast<double>(value)), -1, look.font,
                      RectF(area.X, y - p.height / 8, labelWidth - 1.0f, p.height / 4), &format, &textBrush);
    }
    format.SetAlignment(StringAlignmentCenter);
    for (int i = 0; i <= 8; ++i) {
        const float x = p.left + p.width / 8 * static_cast<float>(i);
        g->DrawLine(look.axis, x, p.top, x, p.bottom());
        g->DrawLine(&textPen, x, p.bottom(), x, p.bottom() + 1.0f);
        g->DrawString(Sprintf(xFormat, static_cast<double>(i) * kXLabelStep), -1, look.font,
                      RectF(x - p.width / 8, p.bottom() + 1.0f, p.width / 4, th), &format, &textBrush);
    }

    // Checked only after the axes, so a spectrum without power still prints title, grid and
    // labels. The code below divides by both n - 1 and ymax.
    if (n < 2 || ymax <= 0.0)
        return;
    std::vector<PointF> outline(n + 2);
    for (size_t i = 0; i < n; ++i) {
        // The first value lies on the left edge and the last on the right, however many there are.
        const float x = p.left + static_cast<float>(i) * p.width / static_cast<float>(n - 1);
        outline[i + 1] = PointF(x, p.bottom() - static_cast<float>(spectrum[i] / ymax) * p.height);
    }
    outline[0] = PointF(p.left, p.bottom());
    outline[n + 1] = PointF(outline[n].X, p.bottom());
    // The borders are shares of the axis: 0.04 / 0.4 is a tenth and 0.15 / 0.4 is 0.375, so on a
    // plot 80 wide they lie at 8 and 30.
    const float xa = p.left + 0.04f * p.width / kXAxisEnd;
    const float xb = p.left + 0.15f * p.width / kXAxisEnd;
    const Pen* pens[3] = {look.vlfLine, look.lfLine, look.hfLine};
    // Each strip ends where the next begins, which leaves neither gap nor overlap between the
    // bands.
    const float borders[4] = {p.left, xa, xb, p.right()};
    const Color fills[3] = {look.vlfFill, look.lfFill, look.hfFill};
    BandStrip strips[3];
    for (int b = 0; b < 3; ++b) {
        Color line;
        // A strip holds a colour and a width, not a pen, so both are read out of the caller's
        // pens.
        pens[b]->GetColor(&line);
        strips[b] = {borders[b], borders[b + 1], fills[b], line, pens[b]->GetWidth()};
    }
    DrawBandedCurve(g, RectF(p.left, p.top, p.width, p.height), outline,
                    std::span<const PointF>(outline.data() + 1, n), strips);
}
