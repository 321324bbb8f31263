// The curve chart's drawing into its canvas: the plot background, the new
// stretch of the trace (one point per pixel column, the last sample of a
// column wins), the status message, the beat marker and the readout strip.
#include "KVRSDK/Charts/KVRChartCurve.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/Charts/PlotBackground.h"
#include "KVRSDK/DrawShapes.h"

#include <algorithm>

using namespace Gdiplus;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

// Counts below 2 would make the column and row mappings divide by zero.
float steps(UINT count) {
    // Subtracting in long long keeps a count of 0 from wrapping as UINT; it becomes -1, which max
    // raises to 1.
    return static_cast<float>(std::max<long long>(static_cast<long long>(count) - 1, 1));
}

Font pixelFont(float size) {
    return Font(FontFamily::GenericSansSerif(), std::max(size, 1.0f), FontStyleRegular, UnitPixel);
}

void drawText(Graphics* g, const QString& text, const Font& font, const RectF& box,
              StringAlignment horizontal, StringAlignment vertical, Color colour) {
    StringFormat format;
    format.SetAlignment(horizontal);
    format.SetLineAlignment(vertical);
    SolidBrush brush(colour);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

} // namespace

// Background and readouts are drawn only when the dirty rectangle covers the whole plot. A partial
// repaint leaves them alone and runs just the base class's frame, because filling the background
// for a small area would wipe the rest of the plot.
void CKVRChartCurve::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    Guard guard(m_lock);
    if (!g || dirty.IsRectEmpty())
        return;
    CRect covered;
    covered.IntersectRect(plot, dirty);
    const bool full = covered == plot;
    if (full)
        FillPlotBackground(g, plot, m_frameStyle == 5 ? 4 : m_frameStyle, m_secondColor, true);
    CKVRChart::DrawFrame(g, plot, dirty);
    if (full && m_showReadouts)
        DrawReadouts(g, plot);
}

// Draws only what was added since the last pass and reports the touched area through dirty. A
// drawn position of 0 means the canvas starts afresh: the trace is mapped from its first column,
// and a waiting message may be drawn. A message set in mid-trace stays pending until such a
// restart.
void CKVRChartCurve::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    Guard guard(m_lock);
    if (dirty)
        dirty->SetRectEmpty();
    if (!g)
        return;
    CRect changed;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    const bool fromStart = m_drawnPos == 0;
    if (m_writePos != m_drawnPos)
        DrawTrace(g, plot, &changed);
    if (fromStart)
        DrawMessage(g, plot, &changed);
    DrawBeatMarker(g, plot, &changed);
    // Moved only after the trace is drawn, since MapNewSamples reads the old value both as its
    // starting point and to tell a restart from a continuation.
    m_drawnPos = m_writePos;
    if (dirty)
        *dirty = changed;
}

// Maps the samples after the drawn position to canvas columns and gives
// the polyline from the previously last column to the new last one.
void CKVRChartCurve::MapNewSamples(const CRect& plot, UINT* newLast, std::vector<Point>* line) {
    const auto columns = static_cast<long long>(m_columns.size());
    const float w = static_cast<float>(plot.Width());
    const float h = static_cast<float>(plot.Height());
    // Live samples are indexed from the start of the buffer; otherwise the view begins at
    // m_xOrigin.
    const unsigned long long base = m_live ? 0 : m_xOrigin;
    const bool continuing = m_drawnPos != 0;
    // On a restart, column marks from the earlier trace must go, or the polyline would pick up old
    // points.
    if (!continuing) {
        m_lastColumn = 0;
        std::fill(m_columnSet.begin(), m_columnSet.end(), 0);
    }
    const UINT oldLast = m_lastColumn;
    *newLast = oldLast;
    for (std::uint32_t s = m_drawnPos + 1; s <= m_writePos; ++s) {
        const unsigned long long index = base + s;
        if (index >= m_samples.size())
            break;
        // Several samples can share a column. With w = 501 and m_xCount = 1001, samples 10 and 11
        // give 5.0 and 5.5, both column 5, and the later one overwrites the earlier.
        const long long x = chartmath::truncToLong(static_cast<float>(s) * (w - 1.0f) / steps(m_xCount));
        // When continuing, columns up to the old last one are already on the canvas, so samples
        // falling there are skipped. The old last point stays unchanged and the new line joins it
        // exactly.
        if ((continuing && x <= static_cast<long long>(oldLast)) || x < 0 || x >= columns ||
            m_columns.empty())
            continue;
        // Value 0 lies on plot.bottom and m_yCount - 1 lies h - 1 rows above it.
        const int y =
            chartmath::truncToInt(static_cast<float>(plot.bottom) -
                                  static_cast<float>(m_samples[index]) * (h - 1.0f) / steps(m_yCount));
        m_columns[x] = Point(plot.left + static_cast<int>(x), y);
        m_columnSet[x] = 1;
        *newLast = static_cast<UINT>(x);
    }
    // Starts at the old last column so that the new stretch connects to the drawn trace. Columns
    // that no sample reached are left out, and the line bridges them.
    for (UINT x = oldLast; x <= *newLast && x < m_columns.size(); ++x)
        if (m_columnSet[x])
            line->push_back(m_columns[x]);
}

void CKVRChartCurve::DrawTrace(Graphics* g, const CRect& plot, CRect* dirty) {
    UINT newLast = 0;
    std::vector<Point> line;
    try {
        MapNewSamples(plot, &newLast, &line);
    } catch (const std::bad_alloc&) {
        // m_lastColumn keeps its old value here, so the next continuing pass starts its polyline
        // from there and also picks up the columns marked in this one.
        return;
    }
    const UINT oldLast = m_lastColumn;
    // The new samples added no column beyond the last one, so the canvas stays as it is.
    if (newLast == oldLast)
        return;
    const CRect stretch(plot.left + static_cast<int>(oldLast), plot.top,
                        plot.left + static_cast<int>(newLast), plot.bottom);
    *dirty |= stretch;
    // In live mode the stretch is painted over first, which removes what the canvas showed there
    // before the new line goes on top.
    if (m_live && m_sweepColor.GetAlpha() != 0) {
        SolidBrush sweep(m_sweepColor);
        g->FillRectangle(&sweep, stretch.left, stretch.top, stretch.Width(), stretch.Height());
    }
    const Pen black(Color(0, 0, 0), 1.0f);
    // A single point draws nothing, but m_lastColumn still advances, so that point becomes the
    // start of the next stretch.
    if (line.size() >= 2)
        g->DrawLines(m_curvePen ? m_curvePen.get() : &black, line.data(), static_cast<INT>(line.size()));
    m_lastColumn = newLast;
}

// Shows a message once: the text is cleared after drawing. A font size of 0 means a fifth of the
// client height, so 500 pixels give a 100-pixel font.
void CKVRChartCurve::DrawMessage(Graphics* g, const CRect& plot, CRect* dirty) {
    if (m_message.isEmpty())
        return;
    const float size =
        m_messageFontSize != 0.0f ? m_messageFontSize : static_cast<float>(m_clientHeight) / 5.0f;
    const Font font(QStringLiteral("Arial"), std::max(size, 1.0f), FontStyleRegular, UnitPixel);
    drawText(g, m_message, font, RectF(plot.left, plot.top, plot.Width(), plot.Height()),
             StringAlignmentCenter, StringAlignmentCenter, m_messageColor);
    m_message.clear();
    *dirty = plot;
}

void CKVRChartCurve::DrawBeatMarker(Graphics* g, const CRect& plot, CRect* dirty) {
    if (m_lastBeat == 0)
        return;
    // Wraps the beat's position into the visible width: with m_xCount = 1000, beat 2300 is marked
    // at 300.
    const std::uint32_t k = m_xCount == 0 ? 0 : m_lastBeat % m_xCount;
    // Cleared before the position check, so a beat whose wrapped position is still ahead of the
    // write position is dropped, not kept for later.
    m_lastBeat = 0;
    if (k > m_writePos)
        return;
    const int x =
        plot.left + chartmath::truncToInt(static_cast<float>(k) * (plot.Width() - 1.0f) / steps(m_xCount));
    const int size = m_beatMarkerSize;
    SolidBrush brush(m_beatMarkerColor);
    g->FillEllipse(&brush, static_cast<float>(x) - size / 2.0f, static_cast<float>(plot.bottom + 1),
                   static_cast<float>(size), static_cast<float>(size));
    // The marker sits below the plot, so the bottom margin has to be reported too. A margin of 40
    // gives a strip 40 high, reaching 11 pixels to either side of x.
    const int m = m_marginBottom;
    *dirty |= CRect(x - m / 4 - 1, plot.bottom, x + m / 4 + 1, plot.bottom + m);
}

// --- readout strip ---

void CKVRChartCurve::DrawReadoutBox(Graphics* g, const QString& text, const Font& font, const RectF& cell,
                                    Color box, Color textColour) {
    RectF measured;
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentNear);
    const RectF shifted(cell.X - 2.0f, cell.Y + 1.0f, cell.Width, cell.Height);
    // Measured with the same right alignment as the text, so the plate fits the words and not the
    // whole cell. It is filled before the text is drawn over it.
    g->MeasureString(text, -1, &font, shifted, &format, &measured);
    Pen pen(box, 1.0f);
    SolidBrush brush(box);
    DrawRoundRect(g, measured.X - 3.0f, measured.Y - 1.0f, measured.Width + 4.0f, measured.Height, TRUE, TRUE,
                  TRUE, TRUE, 0.5f, &pen, &brush);
    drawText(g, text, font, cell, StringAlignmentFar, StringAlignmentNear, textColour);
}

// The heart shows only while m_highlight is set, which Highlight turns on and the timer turns off.
// Without both explicit sizes it is a square of 0.15 label heights cut to whole pixels: height 100
// gives 15.
void CKVRChartCurve::DrawHeart(Graphics* g, const RectF& label, const RectF& value) {
    if (!m_heartImage || !m_highlight)
        return;
    if (m_heartWidth != 0 && m_heartHeight != 0) {
        g->DrawImage(m_heartImage, RectF(value.X - m_heartWidth, value.Y, m_heartWidth, m_heartHeight));
        return;
    }
    const auto s = static_cast<float>(static_cast<int>(0.15f * label.Height));
    g->DrawImage(m_heartImage, RectF(value.X - 1.5f * s, label.Y + 0.3f * s, s, s));
}

void CKVRChartCurve::DrawReadouts(Graphics* g, const CRect& plot) {
    RectF strip(static_cast<float>(m_marginLeft), static_cast<float>(m_marginTop),
                static_cast<float>(m_clientWidth - m_marginLeft - m_marginRight),
                static_cast<float>(m_clientHeight - m_marginTop - m_marginBottom));
    strip.Y += (static_cast<float>(plot.Height()) - strip.Height) / 2.0f;
    const RectF label(strip.X, strip.Y + m_captionOffset, strip.Width / 6.0f, strip.Height);
    // Label and value repeat every third of the strip. The value cell runs on beneath the next
    // label, which is aligned to its own right edge.
    const RectF value(strip.X + strip.Width / 6.0f, strip.Y + m_valueOffset, strip.Width / 3.0f,
                      strip.Height);
    // Strips narrower than 300 pixels get no readouts.
    if (label.Width < 50.0f)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetTextRenderingHint(TextRenderingHintAntiAlias);
    ReadoutStripTexts(g, strip, label, value);
}

// The label and value cells are taken by copy because they move right by a third of the strip for
// each of the three readouts. A font that is not set is derived from the cell height.
void CKVRChartCurve::ReadoutStripTexts(Graphics* g, const RectF& strip, RectF label, RectF value) {
    const Font labelFont = m_readoutLabelFont ? *m_readoutLabelFont : pixelFont(0.15f * label.Height);
    const Font valueFont = m_readoutValueFont ? *m_readoutValueFont : pixelFont(0.3f * value.Height);
    const Font titleFont = m_readoutTitleFont ? *m_readoutTitleFont : pixelFont(0.3f * strip.Height);
    const auto right = StringAlignmentFar;
    const auto left = StringAlignmentNear;
    const auto top = StringAlignmentNear;
    if (m_frameStyle == 1)
        DrawReadoutBox(g, m_caption, labelFont, label, m_captionColor, m_secondColor);
    else
        drawText(g, m_caption, labelFont, label, right, top, m_readoutColor);
    drawText(g, m_textA, valueFont, value, left, top, m_readoutColor);

    label.X += value.Width;
    value.X += value.Width;
    drawText(g, m_textB, valueFont, value, left, top, m_readoutColor);
    // A heart image replaces the text label, so between highlights this cell stays empty.
    if (!m_heartImage)
        drawText(g, QStringLiteral("ЧСС:"), labelFont, label, right, top, m_readoutColor);
    else
        DrawHeart(g, label, value);

    label.X += value.Width;
    value.X += value.Width;
    if (m_frameStyle == 1)
        DrawReadoutBox(g, QStringLiteral("R-R"), labelFont, label, m_readoutColor, m_secondColor);
    else
        drawText(g, QStringLiteral("R-R:"), labelFont, label, right, top, m_readoutColor);
    // With a second part present, textC is drawn large and textD at half that size directly after
    // it; the measured width of textC tells where textD begins.
    if (!m_textD.isEmpty()) {
        const Font big = pixelFont(0.3f * value.Height);
        const Font small = pixelFont(0.15f * value.Height);
        RectF measured;
        g->MeasureString(m_textC, -1, &big, value, nullptr, &measured);
        drawText(g, m_textC, big, value, left, top, m_readoutColor);
        const RectF rest(value.X + measured.Width, value.Y, value.Width - measured.Width, value.Height);
        drawText(g, m_textD, small, rest, left, top, m_readoutColor);
    } else {
        drawText(g, m_textC, valueFont, value, left, top, m_readoutColor);
    }

    RectF titleBox = strip;
    // Top and height change by the same amount, so the bottom edge stays and the centred title
    // sinks by a tenth: in a strip of height 100 its middle moves from 50 to 60.
    if (m_titleLowered) {
        titleBox.Y += 0.2f * strip.Height;
        titleBox.Height -= 0.2f * strip.Height;
    }
    drawText(g, m_readoutTitle, titleFont, titleBox, StringAlignmentCenter, StringAlignmentCenter,
             m_readoutTitleColor);
    if (m_showMarks) {
        drawText(g, m_marksSwapped ? QStringLiteral(".+") : QStringLiteral(".-"), labelFont, strip, left, top,
                 m_readoutColor);
        drawText(g, m_marksSwapped ? QStringLiteral(".-") : QStringLiteral(".+"), labelFont, strip, right,
                 top, m_readoutColor);
    }
}
