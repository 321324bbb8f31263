// The ECG report strips of the curve chart: the signal on a millimetre-style
// grid with amplitude labels in millivolts (819 counts per millivolt), a
// time label every second and a 1-mV calibration pulse in front, under two
// label rows with the mean pulse and the record's duration.
#include "KVRSDK/Charts/KVRChartCurve.h"

#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Numkit/KVRBeatDetector.h"
#include "platform/format/Format.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace Gdiplus;
using platform::format::Sprintf;

namespace {

constexpr float kCountsPerMv = 819.0f;
// Five seconds of signal: the strip painters place 1000 samples between two second labels, one per
// millisecond.
constexpr int kStripSamples = 5000;
// Samples shown ahead of the chosen beat, so its rise is not cut off at the left edge.
constexpr int kBeforeBeat = 300;
const Color kPaper(252, 240, 201);

// Other styles make the report painters return before drawing anything, label rows included.
bool styleDraws(int style) {
    return style >= 2 && style <= 4;
}

// 40 samples of baseline, 40 of one millivolt, 40 of baseline.
std::vector<std::uint16_t> calibrationPulse() {
    // The baseline of 2048 is the middle of the 0 to 4095 range; the pulse top is 2867.
    std::vector<std::uint16_t> pulse(120, 2048);
    std::fill(pulse.begin() + 40, pulse.begin() + 80, static_cast<std::uint16_t>(2048 + 819));
    return pulse;
}

// The pens, font and colour every report strip is drawn with.
struct StripResources {
    Pen coarse{DarkenColor(6, kPaper), 0.2f};
    Pen fine{DarkenColor(2, kPaper), 0.2f};
    Pen trace{Color(128, 128, 128), 0.2f};
    // The painters use the font's size, 2, as a length in page units, so their margins match the
    // text only when the page unit is millimetres.
    Font font{FontFamily::GenericSansSerif(), 2.0f, FontStyleRegular, UnitMillimeter};
    Color text{0, 0, 0};
};

void drawText(Graphics* g, const QString& text, const Font& font, const RectF& box,
              StringAlignment horizontal, const Brush& brush) {
    // Labels stay on one line and end in an ellipsis if their box is too narrow.
    StringFormat format(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    format.SetAlignment(horizontal);
    format.SetLineAlignment(StringAlignmentCenter);
    g->DrawString(text, -1, &font, box, &format, &brush);
}

void drawLine(Graphics* g, const Pen* pen, float x1, float y1, float x2, float y2) {
    g->DrawLine(pen, x1, y1, x2, y2);
}

// The trace as straight segments, clipped to the plot; nothing when the
// points cannot be allocated.
void drawTrace(Graphics* g, const Pen* pen, const RectF& plot, const std::uint16_t* samples, std::size_t n,
               float step, float a0, float perCount) {
    if (n < 2)
        return;
    std::vector<PointF> points;
    try {
        points.resize(n);
    } catch (const std::bad_alloc&) {
        return;
    }
    const float bottom = plot.Y + plot.Height;
    // The value a0 lies on the bottom edge, and larger values go up by perCount each.
    for (std::size_t i = 0; i < n; ++i)
        points[i] = PointF(plot.X + static_cast<float>(i) * step, bottom - (samples[i] - a0) * perCount);
    // Values outside the amplitude range would otherwise run over the labels. ResetClip afterwards
    // removes the clip altogether, so a clip set by the caller is lost as well.
    g->SetClip(plot);
    g->DrawLines(pen, points.data(), static_cast<INT>(n));
    g->ResetClip();
}

} // namespace

// --- the strip ---

void CKVRChartCurve::DrawEcgStrip(Graphics* g, float x, float y, float w, float h,
                                  const std::uint16_t* samples, UINT count, const Pen* coarse,
                                  const Pen* fine, const Pen* trace, const Font* font, Color textColour,
                                  const QString& title, const QString& amplitudeFormat,
                                  const QString& timeFormat, float startMs, float amplitudeFrom,
                                  float amplitudeTo, BOOL scaled) {
    if (!g || !samples || !coarse || !fine || !trace || !font)
        return;
    const float size = font->GetSize();
    // The label column is estimated from the character count: a three-character label at size 2
    // reserves 6 units.
    const float lw = size * static_cast<float>(Sprintf(amplitudeFormat, 0.0).length());
    const float t = title.isEmpty() ? 0.0f : size + 1.0f;
    const float b = t + 1.0f;
    const float x0 = x + lw, y0 = y + t, W = w - lw - 2.0f, H = h - t - b;
    const float x1 = x0 + W, y1 = y0 + H;
    const float range = amplitudeTo - amplitudeFrom;
    // Leaves no plot to draw in, or a range that would later divide by zero.
    if (W <= 0.0f || H <= 0.0f || range <= 0.0f)
        return;
    // Smaller amplitude ranges get a higher gain: 4095 counts give 1, 1638 counts give 2.4. The
    // resulting stretch is 1 and 0.96, so for ranges up to 4095 it does not exceed 1.
    const float gain = std::max(4.0f - 0.8f * range / kCountsPerMv, 1.0f);
    const float stretch = range / 4095.0f * gain;
    // Q is the width of a fifth of a second. Unscaled, a full second is as wide as the plot is
    // high; scaled, it is divided by the stretch.
    const float Q = scaled ? H / (stretch * 5.0f) : H / 5.0f;
    // Five fine squares make one coarse square, and five coarse squares fill the height.
    const float q = H / 25.0f;

    const Pen axis(textColour, fine->GetWidth());
    const SolidBrush brush(textColour);
    drawText(g, title, *font, RectF(x0, y, W, t), StringAlignmentNear, brush);
    // The loops start one step inside and stop before the far edge, where the coarse lines drawn
    // later form the border.
    for (float level = y1 - q; level > y0; level -= q)
        drawLine(g, fine, x0, level, x1, level);
    for (float xx = x0 + q; xx < x1; xx += q)
        drawLine(g, fine, xx, y0, xx, y1);
    // Each of the six lines is a fifth of the range further up: for 0 to 4095 counts the labels
    // read 0, 1, 2, 3, 4 and 5 millivolts.
    float value = amplitudeFrom / kCountsPerMv;
    for (int i = 0; i < 6; ++i) {
        const float level = y1 - static_cast<float>(i) * H / 5.0f;
        drawLine(g, coarse, x0, level, x1, level);
        drawLine(g, &axis, x0 - 1.0f, level, x0, level);
        drawText(g, Sprintf(amplitudeFormat, static_cast<double>(value)), *font,
                 RectF(x, level - H / 10.0f, lw - 1.0f, H / 5.0f), StringAlignmentFar, brush);
        value += range / 5.0f / kCountsPerMv;
    }
    for (float xx = x0; xx <= x1; xx += H / 5.0f)
        drawLine(g, coarse, xx, y0, xx, y1);
    // The width is rarely a whole number of coarse squares, so the right border gets its own line.
    drawLine(g, coarse, x1, y0, x1, y1);
    float s = startMs;
    for (float xx = x0; xx <= x1; xx += 5.0f * Q, s += 1000.0f) {
        drawLine(g, &axis, xx, y1, xx, y1 + 1.0f);
        const auto ms = static_cast<long long>(s);
        // The time format receives whole minutes as an int, then the remaining seconds as a
        // double: 61500 ms gives 1 and 1.5.
        const QString label = Sprintf(timeFormat, static_cast<int>(ms / 60000),
                                      static_cast<double>(std::fmod(s, 60000.0f)) / 1000.0);
        drawText(g, label, *font, RectF(xx - H / 5.0f, y1 + 1.0f, 2.0f * H / 5.0f, b - 1.0f),
                 StringAlignmentCenter, brush);
    }
    // The samples that fill the width at the unscaled step: W = 200 and H = 40 give 5000. When
    // scaled, a stretch of at most 1 makes the step no shorter, so this many still suffice and the
    // clip cuts off the surplus.
    const auto fit = static_cast<std::size_t>(std::max(0.0f, W / H * 1000.0f));
    // A thousand steps equal 5 * Q, which keeps the trace in line with the second labels.
    const float step = scaled ? H / (stretch * 1000.0f) : H / 1000.0f;
    drawTrace(g, trace, RectF(x0, y0, W, H), samples, std::min<std::size_t>(fit, count), step, amplitudeFrom,
              H / range);
}

// Draws a strip whose small square stands for fixed amounts, 40.95 counts high and 40 samples
// wide, and prints the resulting scale after the title. Here samples is the whole record and
// startMs selects the first one shown, while DrawEcgStrip draws its samples from the first
// element.
void CKVRChartCurve::DrawEcgStripScaled(Graphics* g, float x, float y, float w, float h,
                                        const std::uint16_t* samples, UINT count, const Pen* coarse,
                                        const Pen* fine, const Pen* trace, const Font* font, Color textColour,
                                        const QString& title, const QString& amplitudeUnit,
                                        const QString& timeUnit, float startMs, float amplitudeFrom,
                                        float amplitudeTo, float labelWidth) {
    if (!g || !samples || !coarse || !fine || !trace || !font)
        return;
    const float size = font->GetSize();
    const float lw =
        labelWidth != 0.0f
            ? labelWidth
            : size * static_cast<float>(Sprintf(QStringLiteral("%.1f%s"), 0.0, amplitudeUnit).length());
    const float t = title.isEmpty() ? 2.0f : size + 1.0f;
    const float b = t + 1.0f;
    const float x0 = x + lw, y0 = y + t, W = w - lw - 2.0f, H = h - t - b;
    const float x1 = x0 + W, y1 = y0 + H;
    // Both end values count as levels, hence the added 1: the range 0 to 4095 splits the height
    // into 4096 parts.
    const float p = H / (amplitudeTo - amplitudeFrom + 1.0f);
    const float m = p * 409.5f / 10.0f;
    // Both grid loops advance by m and would not end if it were zero or negative. The negated test
    // also rejects a NaN.
    if (W <= 0.0f || H <= 0.0f || !(m > 0.0f))
        return;
    const Pen axis(textColour, fine->GetWidth());
    const SolidBrush brush(textColour);
    // The ratio takes one page unit per square as 1:1. So m = 2 prints 2:1 with 200%, and m = 0.5
    // prints 1:2 with 50%.
    const QString ratio = m >= 1.0f ? Sprintf(QStringLiteral(" %.2g:1 ( %.0f%% )"), m, 100.0 * m)
                                    : Sprintf(QStringLiteral(" 1:%.2g ( %.0f%% )"), 1.0 / m, 100.0 * m);
    drawText(g, title + ratio, *font, RectF(x0, y, W, t), StringAlignmentNear, brush);

    // The grid is tied to whole multiples of 409.5 counts, not to the lower edge. From 1000
    // counts, v is 2 and the first level lies 181 counts below the edge; it gets no grid line but
    // is still counted, so the coarse lines and labels stay on the multiples.
    int v = static_cast<int>(amplitudeFrom / 409.5f);
    int line = 0;
    for (float level = y1 + (amplitudeFrom - v * 409.5f) * p; level >= y0; level -= m, ++line) {
        if (level <= y1)
            drawLine(g, line % 5 == 0 ? coarse : fine, x0, level, x1, level);
        if (line % 10 == 0) {
            drawLine(g, &axis, x0 - 1.0f, level, x0, level);
            // Subtracting 5 puts the zero label at 5 * 409.5 = 2047.5 counts, the middle of the
            // range.
            drawText(g, Sprintf(QStringLiteral("%.1f%s"), static_cast<double>(v - 5), amplitudeUnit), *font,
                     RectF(x, level - 5.0f * m, lw - 1.0f, 10.0f * m), StringAlignmentFar, brush);
            ++v;
        }
    }
    int second = static_cast<int>(startMs / 1000.0f);
    line = 0;
    // Begins at the last whole second before startMs, left of the plot if need be. For 2500 ms
    // that is second 2, 12.5 squares left of x0. Those lines are counted but not drawn, so the
    // first label shown is second 3, 12.5 squares into the plot.
    for (float xx = x0 - (startMs - 1000.0f * second) * m / 40.0f; xx <= x1; xx += m, ++line) {
        if (xx >= x0)
            drawLine(g, line % 5 == 0 ? coarse : fine, xx, y0, xx, y1);
        if (line % 25 == 0) {
            if (xx >= x0) {
                drawLine(g, &axis, xx, y1, xx, y1 + 1.0f);
                drawText(g,
                         Sprintf(QStringLiteral("%.d:%.2u%s"), second / 60,
                                 static_cast<unsigned>(second % 60), timeUnit),
                         *font, RectF(xx - 12.5f * m, y1 + 1.0f, 25.0f * m, b - 1.0f), StringAlignmentCenter,
                         brush);
            }
            ++second;
        }
    }
    // One sample per millisecond makes the start time usable directly as an index. A start past
    // the record leaves the grid without a trace.
    const auto first = static_cast<std::size_t>(std::max(0.0f, startMs));
    if (first >= count)
        return;
    const auto fit = static_cast<std::size_t>(W / (m / 40.0f));
    drawTrace(g, trace, RectF(x0, y0, W, H), samples + first, std::min<std::size_t>(fit, count - first),
              m / 40.0f, amplitudeFrom, p);
}

// --- the four report painters ---

QString CKVRChartCurve::DurationText(int durationMs, const QString& minutesUnit, const QString& secondsUnit) {
    // Fractions of a second are dropped and seconds padded to two digits: 125000 ms gives 2 and
    // 05.
    return Sprintf(QStringLiteral("%d %s %02d %s"), durationMs / 60000, minutesUnit,
                   (durationMs % 60000) / 1000, secondsUnit);
}

// Finds where a beat strip starts: picks which beat to show, runs the detector over the signal
// until it has reported that many, and steps back 300 samples. The start can be negative when the
// beat comes early, so callers must clamp it. Without such a beat it returns false and gives the
// start of the last 300 samples, or 0 for shorter records.
bool CKVRChartCurve::FindBeatWindow(const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                                    UINT beatCount, long long* start) {
    // The fifth detected beat is the default. The first entry from index 5 on with flag 0 replaces
    // it by its index, so an entry at 7 selects the seventh detection.
    int k = 5;
    for (UINT i = 5; beats && i < beatCount; ++i) {
        if (beats[i].flag == 0) {
            k = static_cast<int>(i);
            break;
        }
    }
    CKVRBeatDetector detector;
    detector.Reset();
    for (UINT i = 0; samples && i < count; ++i) {
        // k counts down only on samples where the detector reports a beat.
        if (detector.AddSample(samples[i], nullptr) && --k < 1) {
            *start = static_cast<long long>(i) - kBeforeBeat;
            return true;
        }
    }
    *start = std::max(0LL, static_cast<long long>(count) - kBeforeBeat);
    return false;
}

namespace {

// The calibration pulse followed by the samples from..to (exclusive) that exist.
std::vector<std::uint16_t> stripSamples(const std::uint16_t* samples, UINT count, long long from,
                                        long long to) {
    std::vector<std::uint16_t> strip = calibrationPulse();
    // Both ends are cut to the record, so a window outside it, or a null pointer, leaves just the
    // calibration pulse.
    from = std::max(0LL, from);
    to = std::min<long long>(to, count);
    if (samples && to > from)
        strip.insert(strip.end(), samples + from, samples + to);
    return strip;
}

std::vector<std::uint16_t> beatStrip(const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                                     UINT beatCount, float* startMs) {
    long long start = 0;
    const bool found = CKVRChartCurve::FindBeatWindow(samples, count, beats, beatCount, &start);
    *startMs = static_cast<float>(std::max(0LL, start));
    // The fallback start still goes out through startMs for the time labels, but no signal is
    // shown.
    if (!found)
        return calibrationPulse();
    // An unclamped start shortens the strip: -100 gives samples 0 to 4899.
    return stripSamples(samples, count, start, start + kStripSamples);
}

} // namespace

void CKVRChartCurve::DrawReportFrame(Graphics* g, float x, float y, float width, float /*height*/,
                                     float pulse, int durationMs, const ReportTexts& texts,
                                     BOOL inlineLabels) {
    // Two rows of this height are what stripArea reserves, so both places must change together or
    // labels and strip would overlap or drift apart.
    const float row = 4.0f;
    const RectF first(x, y, width, row);
    DrawLabelText(g, first, texts.pulseLabel, Sprintf(QStringLiteral("%.0f %s"), pulse, texts.pulseUnit),
                  inlineLabels != FALSE);
    const RectF second(x, y + row, width, row);
    DrawLabelText(g, second, texts.durationLabel,
                  DurationText(durationMs, texts.minutesUnit, texts.secondsUnit), inlineLabels != FALSE);
}

namespace {

struct StripCall {
    RectF rect;
    // Only borrowed: the caller's vector has to live until drawStrip returns.
    const std::vector<std::uint16_t>* samples;
    float startMs;
    float from, to;
    BOOL scaled;
};

void drawStrip(Graphics* g, const StripCall& call, const CKVRChartCurve::ReportTexts& texts) {
    const StripResources r;
    CKVRChartCurve::DrawEcgStrip(g, call.rect.X, call.rect.Y, call.rect.Width, call.rect.Height,
                                 call.samples->data(), static_cast<UINT>(call.samples->size()), &r.coarse,
                                 &r.fine, &r.trace, &r.font, r.text, QString(), texts.amplitudeFormat,
                                 texts.timeFormat, call.startMs, call.from, call.to, call.scaled);
}

RectF stripArea(float x, float y, float width, float height) {
    RectF strip, labels;
    CKVRChart::LayoutLabelRow(x, y, width, height, 2, 4.0f, &strip, &labels, false);
    return strip;
}

RectF beatStripRect(const RectF& s) {
    // The right edge moves out by 2, the same gap DrawEcgStrip leaves there, so the plot itself
    // ends flush with the strip area.
    return RectF(s.X - 5.0f, s.Y, s.Width + 7.0f, s.Height);
}

} // namespace

void CKVRChartCurve::DrawReportEcg(Graphics* g, float x, float y, float width, float height,
                                   const std::uint16_t* samples, UINT count, float pulse, int durationMs,
                                   int style, const ReportTexts& texts, BOOL inlineLabels) const {
    if (!g || !styleDraws(style))
        return;
    float from = 0.0f, to = 0.0f, a0 = 0.0f, a1 = 0.0f;
    {
        // The lock covers only reading the ranges; the drawing below works on local copies and the
        // caller's samples, so it does not hold up other users of the chart.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        GetXRange(&from, &to);
        GetYRange(&a0, &a1);
    }
    const float start = std::max(0.0f, from);
    // Reads up to twice the end of the X range: an end of 2500 asks for samples up to 5000.
    // stripSamples cuts this to the record and DrawEcgStrip to what fits the plot.
    const auto strip = stripSamples(samples, count, static_cast<long long>(start),
                                    static_cast<long long>(std::ceil(2.0 * to)));
    const RectF s = stripArea(x, y, width, height);
    // Leaves a tenth of the area free above the strip and 22 percent below it.
    drawStrip(g, {RectF(s.X, s.Y + 0.1f * s.Height, s.Width, 0.68f * s.Height), &strip, start, a0, a1, FALSE},
              texts);
    DrawReportFrame(g, x, y, width, height, pulse, durationMs, texts, inlineLabels);
}

void CKVRChartCurve::DrawReportEcgBeats(Graphics* g, float x, float y, float width, float height,
                                        const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                                        UINT beatCount, float pulse, int durationMs, int style,
                                        const ReportTexts& texts, BOOL inlineLabels) const {
    if (!g || !styleDraws(style))
        return;
    float a0 = 0.0f, a1 = 0.0f;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        GetYRange(&a0, &a1);
    }
    float start = 0.0f;
    // start comes back already clamped to 0, ready for the time labels, while the amplitude range
    // is the one the chart currently shows.
    const auto strip = beatStrip(samples, count, beats, beatCount, &start);
    drawStrip(g, {beatStripRect(stripArea(x, y, width, height)), &strip, start, a0, a1, FALSE}, texts);
    DrawReportFrame(g, x, y, width, height, pulse, durationMs, texts, inlineLabels);
}

void CKVRChartCurve::DrawReportEcgBeats2(Graphics* g, float x, float y, float width, float height,
                                         const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                                         UINT beatCount, float pulse, int durationMs, int style,
                                         const ReportTexts& texts, BOOL inlineLabels) {
    if (!g || !styleDraws(style))
        return;
    float start = 0.0f;
    const auto strip = beatStrip(samples, count, beats, beatCount, &start);
    // The amplitude range comes from the first 2000 values of the strip, calibration pulse
    // included. The pulse makes the strip at least 120 long, so the minimum and maximum exist.
    const auto head = strip.begin() + static_cast<long>(std::min<std::size_t>(strip.size(), 2000));
    const auto [low, high] = std::minmax_element(strip.begin(), head);
    // A margin of 50 counts is kept within 0 to 4095. The pulse alone gives 1998 to 2917, so the
    // range spans at least 919 counts and cannot be empty.
    const float from = std::max(0.0f, static_cast<float>(*low) - 50.0f);
    const float to = std::min(4095.0f, static_cast<float>(*high) + 50.0f);
    // TRUE widens the time axis to suit the narrower amplitude range.
    drawStrip(g, {beatStripRect(stripArea(x, y, width, height)), &strip, start, from, to, TRUE}, texts);
    DrawReportFrame(g, x, y, width, height, pulse, durationMs, texts, inlineLabels);
}

void CKVRChartCurve::DrawReportEcg2(Graphics* g, float x, float y, float width, float height,
                                    const std::uint16_t* samples, UINT count, float pulse, int durationMs,
                                    int style, const ReportTexts& texts, BOOL inlineLabels) {
    if (!g || !styleDraws(style))
        return;
    // Takes the record from its first sample with the full 0 to 4095 range, independent of what
    // the chart shows. Samples beyond the plot's width are copied but not drawn.
    const auto strip = stripSamples(samples, count, 0, count);
    drawStrip(g, {stripArea(x, y, width, height), &strip, 0.0f, 0.0f, 4095.0f, FALSE}, texts);
    DrawReportFrame(g, x, y, width, height, pulse, durationMs, texts, inlineLabels);
}
