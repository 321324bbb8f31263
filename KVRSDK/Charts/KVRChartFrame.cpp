// The chart base's default frame painter: grid, margins in the frame style,
// caption, footer, axis ticks and labels, and the title and footer bars of
// frame style 1.
#include "KVRSDK/Charts/AxisLabels.h"
#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/ColorMath.h"
#include "platform/format/Format.h"

#include <cmath>

using namespace Gdiplus;

namespace {

const Color kCream(255, 253, 240);
const Color kShade(154, 148, 141);
const Color kSoft(203, 197, 192);
const Color kWhite(255, 255, 255);

// With darkShade this gives the two ends of the margin gradients in the default frame style, both
// derived from the accent colour.
Color lightShade(const Color& accent) {
    return DarkenColor(8, LightenColor(245, accent));
}

Color darkShade(const Color& accent) {
    return DarkenColor(33, LightenColor(225, accent));
}

// Position of step `index` of `count` along `length` pixels; a count of 1
// has no spread and sits at 0.
float spread(float index, float length, UINT count) {
    // A count of 0 has to stop here too, since the unsigned count - 1 would wrap to a huge number.
    if (count <= 1)
        return 0.0f;
    // Between count points lie count - 1 gaps: of 5 points along 100 pixels, point 2 sits at 50
    // and point 4 at 100.
    return index * length / static_cast<float>(count - 1);
}

void fillVertical(Graphics* g, const RectF& r, const Color& top, const Color& bottom) {
    // A gradient brush can't be made over an empty rectangle, and a margin of 0 leads to one: the
    // bottom bar would then be -3 high.
    if (r.Width <= 0.0f || r.Height <= 0.0f)
        return;
    LinearGradientBrush brush(r, top, bottom, LinearGradientModeVertical);
    g->FillRectangle(&brush, r);
}

} // namespace

// The dirty rectangle chooses the work. If it equals the plot, only the grid is drawn; if it
// equals the canvas, margins, texts and labels follow; any other rectangle draws nothing. The
// margins come before the texts and labels, which stand on top of them.
void CKVRChart::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeNone);
    g->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    CRect canvas;
    GetCanvasRect(&canvas);
    const bool whole = dirty == canvas;
    if (whole || dirty == plot)
        drawGrid(g, plot);
    if (!whole)
        return;
    // Without margins there is no room for bars, texts or labels.
    if (m_marginLeft == 0 && m_marginTop == 0 && m_marginRight == 0 && m_marginBottom == 0)
        return;
    drawMargins(g, plot);
    drawFrameTexts(g);
    drawXLabels(g, plot);
    drawYLabels(g, plot);
}

// A step of 0 switches off that kind of line and is tested before each modulo, which would
// otherwise divide by zero. Where a major and a minor line fall together, the major one is drawn.
void CKVRChart::drawGrid(Graphics* g, const CRect& plot) {
    Pen major(m_majorGridColor);
    Pen minor(m_minorGridColor);
    // One less than the width, so that the last step lands on the plot's last pixel column.
    const float width = static_cast<float>(plot.Width() - 1);
    const float height = static_cast<float>(plot.Height() - 1);
    if (m_xMajorStep != 0 || m_xMinorStep != 0) {
        for (UINT i = 0; i < m_xCount; ++i) {
            // The origin shifts the pattern, so lines stay at round positions of the data: with
            // origin 3 and major step 5 the first major line is at i = 2. The sum is made in 64
            // bits so that it doesn't wrap at 32.
            const unsigned long long index = static_cast<unsigned long long>(i) + m_xOrigin;
            const bool isMajor = m_xMajorStep != 0 && index % m_xMajorStep == 0;
            const bool isMinor = m_xMinorStep != 0 && index % m_xMinorStep == 0;
            if (!isMajor && !isMinor)
                continue;
            const int x = plot.left + static_cast<int>(chartmath::truncToUInt(spread(i, width, m_xCount)));
            g->DrawLine(isMajor ? &major : &minor, x, plot.top, x, plot.bottom - 1);
        }
    }
    if (m_yMajorStep != 0 || m_yMinorStep != 0) {
        for (UINT j = 0; j < m_yCount; ++j) {
            const bool isMajor = m_yMajorStep != 0 && j % m_yMajorStep == 0;
            const bool isMinor = m_yMinorStep != 0 && j % m_yMinorStep == 0;
            if (!isMajor && !isMinor)
                continue;
            // Rows count upwards from the bottom edge, and the y axis has no origin to add.
            const int y = plot.bottom - static_cast<int>(chartmath::truncToUInt(spread(j, height, m_yCount)));
            g->DrawLine(isMajor ? &major : &minor, plot.left, y, plot.right - 1, y);
        }
    }
    if (m_focusFrame) {
        Pen outline(m_hasFocus ? m_focusColor : m_majorGridColor);
        // Lies one pixel outside the plot on each side, so it covers no plot content.
        g->DrawRectangle(&outline, plot.left - 1, plot.top - 1, plot.Width() + 1, plot.Height() + 1);
    }
}

// Frame styles 1, 4 and 5 fill the bars flat with the accent colour and return early. Only style 3
// and the default go on to the sunken plot edge and the window border.
void CKVRChart::drawMargins(Graphics* g, const CRect& /*plot*/) {
    CRect canvas;
    GetCanvasRect(&canvas);
    const int W = canvas.Width();
    const int H = canvas.Height();
    const int l = m_marginLeft;
    const int t = m_marginTop;
    const int r = m_marginRight;
    const int b = m_marginBottom;
    const Rect bottomBar(0, H - b, W, b);
    // The side bars overlap the top bar by 3 pixels and the bottom bar by 2, which leaves no seam.
    // With H = 200, t = 20 and b = 30 they run from 17 to 172, while the bottom bar begins at 170.
    const Rect leftBar(0, t - 3, l, H - t - b + 5);
    const Rect rightBar(W - r, t - 3, r, H - t - b + 5);
    const Rect topBar(0, 0, W, t);

    auto fillBars = [&](const Color& colour) {
        SolidBrush brush(colour);
        for (const Rect& bar : {bottomBar, leftBar, rightBar, topBar})
            g->FillRectangle(&brush, bar);
    };

    switch (m_frameStyle) {
    case 1: {
        fillBars(m_accentColor);
        // The bars have just painted the pixels around the plot where drawGrid puts its focus
        // outline, so the outline is drawn again here.
        if (m_focusFrame) {
            Pen outline(m_hasFocus ? m_focusColor : m_majorGridColor);
            g->DrawRectangle(&outline, l - 1, t - 1, W - l - r + 1, H - t - b + 1);
        } else {
            Pen outline(m_majorGridColor);
            g->DrawRectangle(&outline, l, t - 1, W - l - r, H - t - b + 1);
        }
        return;
    }
    case 3:
        fillBars(kCream);
        break;
    case 4:
    case 5:
        fillBars(m_accentColor);
        return;
    default: {
        const Color light = lightShade(m_accentColor);
        const Color dark = darkShade(m_accentColor);
        // Ends two rows above the canvas edge; those rows belong to the lines of drawWindowBorder.
        fillVertical(g, RectF(0, H - b + 1, W, b - 3), dark, light);
        fillVertical(g, RectF(leftBar), light, dark);
        fillVertical(g, RectF(rightBar), light, dark);
        SolidBrush band(light);
        // The top bar is a gradient above and a plain band below. With t = 20 the gradient covers
        // rows 2 to 9 and the band rows 10 to 20; rows 0 and 1 are left to the window border.
        g->FillRectangle(&band, 0, t / 2, W, t / 2 + 1);
        fillVertical(g, RectF(0, 2, W, (t - 4) / 2), dark, light);
        break;
    }
    }
    // Both edges are drawn after the bars, which would otherwise paint over them.
    drawSunkenPlot(g);
    drawWindowBorder(g);
}

// Dark lines at the left and top with white ones at the right and bottom make the plot look
// pressed in; the soft rectangle lies one pixel further in. L and T are the last margin pixels
// before the plot, R and B the first after it: with margins of 40 and 20 on a canvas 300 wide, L
// is 39 and R is 280.
void CKVRChart::drawSunkenPlot(Graphics* g) {
    CRect canvas;
    GetCanvasRect(&canvas);
    const int L = m_marginLeft - 1;
    const int T = m_marginTop - 1;
    const int R = canvas.Width() - m_marginRight;
    const int B = canvas.Height() - m_marginBottom;
    Pen shade(kShade);
    Pen white(kWhite);
    Pen soft(kSoft);
    g->DrawLine(&shade, L - 1, B + 1, L - 1, T - 1);
    g->DrawLine(&shade, L - 1, T - 1, R, T - 1);
    g->DrawLine(&white, R + 1, T, R + 1, B + 1);
    g->DrawLine(&white, L - 1, B + 1, R + 1, B + 1);
    g->DrawRectangle(&soft, L, T, R - L, B - T);
}

// The light falls the other way round from drawSunkenPlot: white at the left and top and a darker
// tone at the right and bottom make the window look raised. The - 1 and - 2 keep the lines on the
// canvas, whose last pixel is W - 1.
void CKVRChart::drawWindowBorder(Graphics* g) {
    CRect canvas;
    GetCanvasRect(&canvas);
    const int W = canvas.Width();
    const int H = canvas.Height();
    Pen shade(kShade);
    Pen white(kWhite);
    Pen soft(kSoft);
    g->DrawRectangle(&shade, 0, 0, W - 1, H - 1);
    g->DrawLine(&white, 1, H - 2, 1, 1);
    g->DrawLine(&white, 1, 1, W - 2, 1);
    g->DrawLine(&soft, W - 2, 2, W - 2, H - 2);
    g->DrawLine(&soft, 1, H - 2, W - 2, H - 2);
}

// Frame style 1 leaves its texts to the two bar methods. In the other styles the caption is
// centred in the top margin and the footer in the bottom margin, both across the full canvas
// width.
void CKVRChart::drawFrameTexts(Graphics* g) {
    CRect canvas;
    GetCanvasRect(&canvas);
    const float W = static_cast<float>(canvas.Width());
    const float H = static_cast<float>(canvas.Height());
    const float t = static_cast<float>(m_marginTop);
    const float b = static_cast<float>(m_marginBottom);
    if (m_frameStyle == 1) {
        DrawTitleBar(g, static_cast<float>(m_marginLeft), 0.0f, m_barWidth, t);
        DrawFooterBar(g, static_cast<float>(m_marginLeft), H - b, m_barWidth, b);
        return;
    }
    const bool shadow = m_shadowDx != 0 || m_shadowDy != 0;
    if (!m_title.isEmpty() && m_captionInCanvas) {
        StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        Font font(m_titleFontFace, m_titleFontSize, m_titleFontStyle, UnitPixel);
        // The shadow is the same text in the same box, moved by the offset. It goes first so that
        // the caption covers it.
        if (shadow) {
            SolidBrush brush(m_shadowColor);
            g->DrawString(m_title, -1, &font, RectF(m_shadowDx, m_shadowDy, W, t), &format, &brush);
        }
        SolidBrush brush(m_titleColorOverride ? *m_titleColorOverride : m_titleColor);
        g->DrawString(m_title, -1, &font, RectF(0, 0, W, t), &format, &brush);
    }
    if (!m_footer.isEmpty()) {
        StringFormat format(StringFormatFlagsLineLimit);
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        format.SetTrimming(StringTrimmingEllipsisCharacter);
        Font font(m_labelFontFace, m_labelFontSize, m_labelFontStyle, UnitPixel);
        if (shadow) {
            SolidBrush brush(m_shadowColor);
            g->DrawString(m_footer, -1, &font, RectF(m_shadowDx, H - b + m_shadowDy, W, b), &format, &brush);
        }
        SolidBrush brush(m_titleColor);
        g->DrawString(m_footer, -1, &font, RectF(0, H - b, W, b), &format, &brush);
    }
}

void CKVRChart::drawXLabels(Graphics* g, const CRect& plot) {
    const float step = m_xLabelStep;
    // Written as a negation so that a NaN step is turned away along with 0 and negative ones. A
    // step of 0 would never move x past the end of the loop.
    if (!(step > 0.0f))
        return;
    CRect canvas;
    GetCanvasRect(&canvas);
    const int H = canvas.Height();
    const int b = m_marginBottom;
    Pen pen(m_axisColor);
    SolidBrush brush(m_axisColor);
    Font font(FontFamily::GenericSansSerif(), m_labelFontSize, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetLineAlignment(StringAlignmentCenter);

    const float first = axislabels::FirstXLabel(m_xOrigin, step);
    const float count = static_cast<float>(m_xCount);
    // Counted in whole steps, so a long axis cannot stall on float rounding.
    for (long long k = 0;; ++k) {
        const float x = first + static_cast<float>(k) * step;
        // A label may stand at count itself, one step past the last point. For 100 points on a
        // plot 200 pixels wide it falls at 201 and is pulled back to the last pixel column below.
        if (!(x <= count))
            break;
        int px = chartmath::truncToInt(spread(x, static_cast<float>(plot.Width() - 1), m_xCount)) + plot.left;
        if (px >= plot.right)
            px = plot.right - 1;
        // A tick three pixels long, starting two pixels below the top of the bottom margin.
        g->DrawLine(&pen, px, H - b + 2, px, H - b + 4);
        const QString text =
            axislabels::XLabelText(m_xLabelFormat, m_timeLabels, m_xOrigin, x, m_xLabelScale, m_xLabelOffset);
        // The width is estimated as one font size per character, not measured: four characters at
        // size 12 count as 48 pixels.
        const float lw = static_cast<float>(text.size()) * m_labelFontSize;
        const axislabels::LabelBox label = axislabels::XLabelBox(px, lw, plot, canvas.Width(), H,
                                                                 m_marginLeft, m_marginRight, m_marginBottom);
        format.SetAlignment(label.alignment);
        g->DrawString(text, -1, &font, label.box, &format, &brush);
    }
}

// Works upwards from 0 at the bottom of the plot, in whole steps like the x labels. Each label is
// compared with the last one drawn, and those that would run into it are left out.
void CKVRChart::drawYLabels(Graphics* g, const CRect& plot) {
    const float step = m_yLabelStep;
    if (!(step > 0.0f))
        return;
    const float lh = m_labelFontSize + 2.0f;
    Pen pen(m_axisColor);
    SolidBrush brush(m_axisColor);
    Font font(FontFamily::GenericSansSerif(), m_labelFontSize, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);

    bool drawnAny = false;
    RectF lastBox;
    const float count = static_cast<float>(m_yCount);
    for (long long k = 0;; ++k) {
        const float y = static_cast<float>(k) * step;
        if (!(y <= count))
            break;
        float py = plot.bottom - spread(y, static_cast<float>(plot.Height() - 1), m_yCount);
        // The label at count lies above the last point and would leave the plot: with 100 points
        // and a height of 200 it is 201 pixels above the bottom. It is held at the top edge.
        if (py < plot.top)
            py = static_cast<float>(plot.top);
        const int tickY = chartmath::truncToInt(py);
        g->DrawLine(&pen, m_marginLeft - 4, tickY, m_marginLeft - 2, tickY);
        const axislabels::LabelBox label = axislabels::YLabelBox(py, lh, plot, m_marginLeft);
        // The tick is already drawn, so a skipped label still keeps its mark. lastBox stays at the
        // last label drawn, which lets the next one be judged against what is on the canvas.
        if (drawnAny && axislabels::BoxesOverlap(label.box, lastBox))
            continue;
        // With an empty format the axis shows its ticks and no numbers.
        const QString text =
            m_yLabelFormat.isEmpty()
                ? QString()
                : platform::format::Sprintf(m_yLabelFormat,
                                            static_cast<double>(y * m_yLabelScale + m_yLabelOffset));
        format.SetLineAlignment(label.alignment);
        g->DrawString(text, -1, &font, label.box, &format, &brush);
        lastBox = label.box;
        drawnAny = true;
    }
}

// The width passed in is ignored; the text gets the client width less the side margins. Nothing is
// drawn without m_barFont.
void CKVRChart::DrawTitleBar(Graphics* g, float x, float y, float /*width*/, float height) {
    if (!g || m_title.isEmpty() || !m_barFont)
        return;
    const float width = static_cast<float>(m_clientWidth - m_marginLeft - m_marginRight);
    // The text box is one pixel lower than the bar, so a bar under 2 pixels would leave it almost
    // no height.
    if (width == 0.0f || height < 2.0f)
        return;
    StringFormat format(StringFormatFlagsNoWrap);
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush brush(m_titleColorOverride ? *m_titleColorOverride : m_titleColor);
    // Starts one pixel higher and is one shorter, so its bottom edge rises by two: a bar from 0 to
    // 24 gives a box from -1 to 22.
    g->DrawString(m_title, -1, m_barFont.get(), RectF(x, y - 1, width, height - 1), &format, &brush);
}

// Uses the same width and box as DrawTitleBar, but the text is centred and may wrap, showing whole
// lines only. Its colour falls back to the title colour when the footer has no override.
void CKVRChart::DrawFooterBar(Graphics* g, float x, float y, float /*width*/, float height) {
    if (!g || m_footer.isEmpty() || !m_barFont)
        return;
    const float width = static_cast<float>(m_clientWidth - m_marginLeft - m_marginRight);
    if (width == 0.0f || height < 2.0f)
        return;
    StringFormat format(StringFormatFlagsLineLimit);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    SolidBrush brush(m_footerColorOverride ? *m_footerColorOverride : m_titleColor);
    g->DrawString(m_footer, -1, m_barFont.get(), RectF(x, y - 1, width, height - 1), &format, &brush);
}
