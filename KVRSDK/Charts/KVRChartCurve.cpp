// The curve chart's state: the live ring and the record, the visible and
// amplitude ranges, the canvas size and the render pass.
#include "KVRSDK/Charts/KVRChartCurve.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/PaperScale.h"
#include "platform/win/SystemMetrics.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;
using Guard = std::lock_guard<std::recursive_mutex>;

namespace {

// Allocates n samples; false when the memory is not there.
bool allocate(std::vector<std::uint16_t>* buffer, UINT n) {
    try {
        buffer->assign(n, 0);
        return true;
    } catch (const std::bad_alloc&) {
        // Capacity is given back too, so a failed request leaves an empty buffer; AppendSamples
        // tests for that before it allocates the ring.
        buffer->clear();
        buffer->shrink_to_fit();
        return false;
    }
}

// Whole samples between the two ends, fraction dropped. Both ends are visible, so callers add one
// for a count: 0 to 999 gives 999, which is 1000 samples.
UINT span(float from, float to) {
    return chartmath::truncToUInt(static_cast<double>(to) - from);
}

} // namespace

CKVRChartCurve::CKVRChartCurve() = default;
CKVRChartCurve::~CKVRChartCurve() = default;

// The modulus for the live ring. Taking the smaller of the two keeps each index inside the buffer
// even when m_xCount is larger than what is allocated.
UINT CKVRChartCurve::RingSize() const {
    return std::min<UINT>(m_xCount, static_cast<UINT>(m_samples.size()));
}

UINT CKVRChartCurve::GetSampleCount() const {
    Guard guard(m_lock);
    if (!m_live)
        return static_cast<UINT>(m_samples.size());
    // Live, m_writePos is the index of the last sample written, hence the plus one; 0 is taken for
    // an empty ring. After a wrap the count starts again with the new sweep.
    return m_writePos == 0 ? 0 : m_writePos + 1;
}

// The canvas is wider than the plot only while the view shows fewer
// samples than there are, and never wider than the plot plus two screens.
UINT CKVRChartCurve::LimitedCount(UINT n) const {
    // Example: n 10000, view 0 to 999, plot 500 pixels, screen 1920. The full canvas would need
    // 500 * 10000 / 1000 = 5000 pixels, the limit is 500 + 3840 = 4340, so the result is 4340 *
    // 1000 / 500 = 8680 samples.
    const long long shown = static_cast<long long>(span(m_xFrom, m_xTo)) + 1;
    const long long plotWidth = m_clientWidth - m_marginLeft - m_marginRight;
    // Signed 64-bit arithmetic matters here: with n at 0 the right side is -1 and the function
    // returns 0, where an unsigned n - 1 would wrap to a huge number.
    if (shown - 1 >= static_cast<long long>(n) - 1 || plotWidth <= 0)
        return n;
    const long long limit = plotWidth + 2LL * GetSystemMetrics(SM_CXSCREEN);
    const long long wanted = std::min(plotWidth * n / shown, limit);
    return static_cast<UINT>(std::min<long long>(wanted * shown / plotWidth, n));
}

// Without keep, the old buffer is released before the new one is requested and the positions start
// from zero. With keep, the samples that fit are carried over and the scroll origin stays.
void CKVRChartCurve::SetCapacity(UINT n, BOOL keep) {
    Guard guard(m_lock);
    CKVRChart::SetXCount(n);
    if (!keep) {
        m_samples.clear();
        m_samples.shrink_to_fit();
        if (n != 0 && !allocate(&m_samples, n))
            return;
        m_xCount = LimitedCount(n);
        m_writePos = 0;
        m_drawnPos = 0;
        m_xOrigin = 0;
        Resize(m_clientWidth, m_clientHeight);
        return;
    }
    std::vector<std::uint16_t> fresh;
    // The new buffer is obtained before the old one is touched, so a failed allocation loses no
    // samples.
    if (!allocate(&fresh, n))
        return;
    const auto oldLength = static_cast<UINT>(m_samples.size());
    if (!m_samples.empty()) {
        // When shrinking, the head is kept if the write position lies in it; otherwise the tail is
        // kept, as the newest samples are there.
        if (n < oldLength && m_writePos < n) {
            std::copy_n(m_samples.begin(), n, fresh.begin());
        } else if (n < oldLength) {
            std::copy(m_samples.end() - n, m_samples.end(), fresh.begin());
            // The position moves with the tail. Shrinking 1000 to 400 drops the first 600, so
            // position 900 becomes 300, while position 450 falls in the dropped part and goes to
            // 0.
            m_writePos = m_writePos >= oldLength - n ? m_writePos - (oldLength - n) : 0;
        } else {
            // Growing keeps each sample at its index, so m_writePos stays valid; the added places
            // hold zeros.
            std::copy(m_samples.begin(), m_samples.end(), fresh.begin());
        }
    }
    m_samples.swap(fresh);
    m_xCount = LimitedCount(n);
    // The canvas is about to be rebuilt empty, so nothing on it counts as drawn any more.
    m_drawnPos = 0;
    Resize(m_clientWidth, m_clientHeight);
}

BOOL CKVRChartCurve::SetVisibleRange(float from, float to, int /*flag*/) {
    Guard guard(m_lock);
    if (m_live) {
        m_xFrom = from;
        m_xTo = to;
        // The first place of the ring stands at the left end of the range on the time axis.
        m_xOrigin = chartmath::truncToUInt(from);
    } else {
        const auto length = static_cast<float>(m_samples.size());
        if (to > length - 1.0f) {
            // A range past the end is moved back by whole samples with its width unchanged: for
            // 1000 samples, 500 to 1099 has an excess of 100 and becomes 400 to 999.
            const auto excess = static_cast<float>(chartmath::truncToLong(to - length + 1.0f));
            from -= excess;
            to -= excess;
        }
        m_xFrom = from;
        m_xTo = to;
        // The number of samples the canvas can cover depends on the zoom, so it is worked out
        // again after the range is stored.
        m_xCount = LimitedCount(static_cast<UINT>(m_samples.size()));
        m_writePos = m_xCount == 0 ? 0 : m_xCount - 1;
        m_drawnPos = 0;
        // A wider canvas window may now reach past the record, so its origin is pulled back. The
        // sum is done in 64 bits to avoid wrapping, and LimitedCount returns no more than the
        // record's length, so the subtraction stays at zero or above.
        if (static_cast<unsigned long long>(m_xOrigin) + m_xCount > m_samples.size())
            m_xOrigin = static_cast<UINT>(m_samples.size()) - m_xCount;
    }
    Resize(m_clientWidth, m_clientHeight);
    return TRUE;
}

// An upside-down range is refused. One that runs over the top is shifted down, or replaced by the
// full range when zooming out and the shift would push the lower end below zero.
BOOL CKVRChartCurve::SetAmplitudeRange(float from, float to) {
    if (from > to)
        return FALSE;
    bool repaintOnly = false;
    {
        Guard guard(m_lock);
        const UINT oldSpan = span(m_yFrom, m_yTo);
        const UINT newSpan = span(from, to);
        const float last = static_cast<float>(m_yCount) - 1.0f;
        const auto excess = to > last ? static_cast<float>(chartmath::truncToLong(to - last)) : 0.0f;
        // With m_yCount at 4096 the last value is 4095. A range of 3000 to 4200 has an excess of
        // 105 and becomes 2895 to 4095; zooming out to 50 to 4200 would give a negative start, so
        // it becomes 0 to 4095.
        if (newSpan > oldSpan && excess > from) {
            from = 0.0f;
            to = last;
        } else {
            from -= excess;
            to -= excess;
        }
        m_yFrom = from;
        m_yTo = to;
        // With the same span the canvas keeps its height and only another part of it is shown, so
        // invalidating the window is enough. A new span needs a new canvas.
        repaintOnly = newSpan == oldSpan;
        if (!repaintOnly) {
            m_drawnPos = 0;
            Resize(m_clientWidth, m_clientHeight);
        }
    }
    if (repaintOnly && ThreadSafeHandle())
        InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void CKVRChartCurve::AppendSamples(const std::uint16_t* samples, UINT count) {
    Guard guard(m_lock);
    m_live = TRUE;
    // An empty block leaves the write position where it was drawn; taken
    // for a wrap it would clear the sweep and move the time axis.
    if (!samples || count == 0 || m_xCount == 0)
        return;
    // The ring is allocated on the first block that arrives. With m_xCount already known to be
    // above zero, the modulus below cannot be zero.
    if (m_samples.empty() && !allocate(&m_samples, m_xCount))
        return;
    const UINT ring = RingSize();
    // Writing starts one place after m_writePos. With a ring of 1000 and position 998, five
    // samples go to 999, 0, 1, 2 and 3, and the position becomes 3.
    for (UINT i = 0; i < count; ++i)
        m_samples[(static_cast<unsigned long long>(m_writePos) + 1 + i) % ring] = samples[i];
    m_writePos = static_cast<std::uint32_t>((static_cast<unsigned long long>(m_writePos) + count) % ring);
    // A position that has not passed the last drawn one means the ring has wrapped. With m_xCount
    // at 1000, a view of 0 to 999 becomes 1000 to 1999, and the whole canvas is marked dirty to
    // clear the old sweep.
    if (m_writePos <= m_drawnPos) {
        m_drawnPos = 0;
        m_xFrom += static_cast<float>(m_xCount);
        m_xTo += static_cast<float>(m_xCount);
        m_xOrigin += m_xCount;
        GetCanvasRect(&m_dirty);
    }
    RenderPending();
}

// Switches to record mode and copies the samples, so the caller keeps its own buffer. The previous
// samples go first: a null pointer or failed allocation returns FALSE with an empty buffer, while
// a count of 0 is accepted as an empty record.
BOOL CKVRChartCurve::SetSamples(const std::uint16_t* samples, UINT count) {
    Guard guard(m_lock);
    m_live = FALSE;
    m_samples.clear();
    m_samples.shrink_to_fit();
    if (!samples || !allocate(&m_samples, count))
        return FALSE;
    std::copy_n(samples, count, m_samples.begin());
    m_xCount = LimitedCount(count);
    // The record is complete from the start, so the write position is put on the last sample the
    // canvas covers, and the drawing pass sees all of them as pending.
    m_writePos = m_xCount == 0 ? 0 : m_xCount - 1;
    m_drawnPos = 0;
    m_xOrigin = 0;
    Resize(m_clientWidth, m_clientHeight);
    return TRUE;
}

void CKVRChartCurve::SetLastBeatOffset(UINT position) {
    Guard guard(m_lock);
    m_lastBeat = position;
}

// Only stores the text, in the colour already set; there is no repaint, so it shows with a later
// drawing pass.
void CKVRChartCurve::SetMessage(const QString& text) {
    Guard guard(m_lock);
    m_message = text;
}

void CKVRChartCurve::SetMessage(const QString& text, Color colour) {
    Guard guard(m_lock);
    m_message = text;
    m_messageColor = colour;
}

void CKVRChartCurve::SetSweepColor(Color colour) {
    Guard guard(m_lock);
    m_sweepColor = colour;
}

void CKVRChartCurve::CenterOn(int position) {
    Guard guard(m_lock);
    const long long shown = span(m_xFrom, m_xTo);
    // Halving rounds down and the right side takes the rest, so the width is exact: position 5000
    // with a span of 999 gives 4501 to 5500.
    const long long half = shown / 2;
    long long from = position - half;
    long long to = position + shown - half;
    if (from < 0) {
        from = 0;
        to = shown;
    }
    const auto length = static_cast<long long>(m_samples.size());
    // Applied after the clamp at the start, so the end of the record wins when both apply.
    if (to >= length) {
        to = length - 1;
        from = to - shown;
    }
    // The range must be set first: this call renews m_xFrom, m_xTo and m_xCount, which
    // ShiftCanvasWindow then reads. Both lock again, which the recursive mutex allows.
    SetVisibleRange(static_cast<float>(from), static_cast<float>(to), 0);
    ShiftCanvasWindow();
}

// The canvas holds X count samples from the scroll offset; when the view
// comes within one screen width of either end, the window moves.
void CKVRChartCurve::ShiftCanvasWindow() {
    Guard guard(m_lock);
    CRect plot;
    GetPlotRect(&plot);
    // Nothing to move when live or when the view already spans the canvas. The zero test must come
    // before m_xCount - 1, which is unsigned and would wrap.
    if (m_live || m_xCount == 0 || plot.Width() <= 0 || span(m_xFrom, m_xTo) >= m_xCount - 1)
        return;
    // One screen width expressed in samples: 8680 samples on a 4340-pixel plot with a 1920-pixel
    // screen give 3840.
    const long long margin = static_cast<long long>(GetSystemMetrics(SM_CXSCREEN)) * m_xCount / plot.Width();
    const auto length = static_cast<long long>(m_samples.size());
    const long long to = chartmath::truncToLong(m_xTo);
    const long long from = chartmath::truncToLong(m_xFrom);
    const long long before = m_xOrigin;
    long long origin = before;
    // With that margin, origin 0, a record of 10000 and a view of 5000 to 5999, 5999 + 3840 = 9839
    // lies past 8680, so the origin becomes 9839 - 8680 = 1159. It may go no further than 1320,
    // where the window meets the end of the record.
    if (origin + m_xCount < to + margin)
        origin = std::min(to + margin - m_xCount, length - m_xCount);
    if (from - margin < origin)
        origin = std::max(0LL, from - margin);
    if (origin == before)
        return;
    m_xOrigin = static_cast<UINT>(std::max(0LL, origin));
    m_writePos = m_xCount - 1;
    Render();
}

// Goes back to live mode at the start of the ring, sized to the current view. The sample buffer
// itself is not cleared or resized.
void CKVRChartCurve::ResetView(BOOL render) {
    Guard guard(m_lock);
    m_writePos = 0;
    m_drawnPos = 0;
    m_xCount = span(m_xFrom, m_xTo) + 1;
    m_live = TRUE;
    CRect plot;
    GetPlotRect(&plot);
    // Added to what is already dirty, so with render off the plot is still repainted by the next
    // pass.
    m_dirty |= plot;
    if (render)
        RenderPending();
}

// Under the lock, so that a reader thread moving the ranges meanwhile
// cannot tear what the fit reads.
void CKVRChartCurve::FitTimeScale() {
    if (!m_autoFit)
        return;
    Guard guard(m_lock);
    ApplyPaperScale(this);
}

// --- canvas ---

void CKVRChartCurve::Resize(int cx, int cy) {
    Guard guard(m_lock);
    // The old canvas goes first, so each early return below leaves no canvas, and RenderPending
    // does nothing without one.
    m_canvas.reset();
    m_columns.clear();
    m_columnSet.clear();
    // Stored even when the size is unusable, because the other methods call Resize again with
    // these values.
    m_clientWidth = cx;
    m_clientHeight = cy;
    if (cx <= 0 || cy <= 0)
        return;
    const int sides = m_marginLeft + m_marginRight;
    const long long shown = static_cast<long long>(span(m_xFrom, m_xTo)) + 1;
    long long width = cx;
    if (shown - 1 < static_cast<long long>(m_xCount) - 1) {
        // The plot is stretched so that the visible samples fill the window: cx 600, margins 100,
        // 10000 samples with 1000 shown give 500 * 10000 / 1000 + 100 = 5100.
        width = static_cast<long long>(cx - sides) * m_xCount / shown + sides;
        const long long limit = cx + 2LL * GetSystemMetrics(SM_CXSCREEN);
        if (width > limit) {
            // Keep the same stretch of samples in view on the narrower canvas.
            const double oldPlot = static_cast<double>(width - sides) - 1.0;
            const double newPlot = static_cast<double>(limit - sides) - 1.0;
            width = limit;
            if (oldPlot > 0.0) {
                m_xFrom = static_cast<float>(m_xFrom * newPlot / oldPlot);
                m_xTo = static_cast<float>(m_xTo * newPlot / oldPlot);
            }
            const float end = static_cast<float>(m_xOrigin) + static_cast<float>(m_xCount) - 1.0f;
            if (m_xTo > end) {
                m_xTo = end;
                m_xFrom = end - static_cast<float>(
                                    (cx - sides) * static_cast<double>(m_xCount) / (newPlot + 1.0) - 1.0);
            }
        }
    }
    long long height = cy;
    const int tops = m_marginTop + m_marginBottom;
    const long long shownY = static_cast<long long>(span(m_yFrom, m_yTo)) + 1;
    // The same stretch for amplitude: cy 500, margins 100 and a quarter of the values shown give
    // 400 * 4 + 100 = 1700. Here only the canvas limits below apply, not the screen size.
    if (shownY - 1 < static_cast<long long>(m_yCount) - 1)
        height = static_cast<long long>(cy - tops) * m_yCount / shownY + tops;
    if (width <= 0 || height <= 0 || width > kMaxCanvasSide || height > kMaxCanvasSide ||
        width * height > kMaxCanvasPixels)
        return;
    try {
        // One entry for each canvas column, so both vectors must be as long as the canvas is wide.
        m_columns.assign(static_cast<std::size_t>(width), Point());
        m_columnSet.assign(static_cast<std::size_t>(width), 0);
        auto canvas = std::make_unique<Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                               PixelFormat32bppPARGB);
        if (canvas->GetLastStatus() != Ok || canvas->qimage().isNull())
            return;
        // Handed over only after the status check, so m_canvas is either null or a usable bitmap.
        m_canvas = std::move(canvas);
    } catch (const std::bad_alloc&) {
        m_columns.clear();
        m_columnSet.clear();
        return;
    }
    GetCanvasRect(&m_dirty);
    RenderPending();
}

void CKVRChartCurve::Render() {
    Guard guard(m_lock);
    // Makes the drawing pass begin again at the start instead of continuing after the last drawn
    // sample.
    m_drawnPos = 0;
    CRect canvas;
    GetCanvasRect(&canvas);
    SetDirtyRect(canvas);
    RenderPending();
}

void CKVRChartCurve::RenderPending() {
    CRect invalid;
    bool wholeWindow = false;
    {
        Guard guard(m_lock);
        if (!m_canvas)
            return;
        CRect plot;
        GetPlotRect(&plot);
        {
            // The inner block ends the Graphics object before the canvas is used further.
            Graphics g(m_canvas.get());
            DrawFrame(&g, plot, m_dirty);
            CRect reported = m_dirty;
            DrawContent(&g, plot, &reported);
            // The union keeps the area DrawFrame repainted, whatever DrawContent does to its own
            // rectangle.
            invalid = m_dirty | reported;
        }
        // Emptied under the lock, so an area another thread marks afterwards is kept for the next
        // pass.
        m_dirty.SetRectEmpty();
        // Canvas coordinates are window coordinates only while the canvas
        // has the client's size; a wider or taller canvas is shown shifted.
        wholeWindow = static_cast<int>(m_canvas->GetWidth()) != m_clientWidth ||
                      static_cast<int>(m_canvas->GetHeight()) != m_clientHeight;
    }
    // Without a window the canvas is still brought up to date; only the invalidation is skipped.
    if (!ThreadSafeHandle() || invalid.IsRectEmpty())
        return;
    InvalidateRect(wholeWindow ? nullptr : &invalid, FALSE);
}

// --- looks ---

void CKVRChartCurve::RenderIf(BOOL render) {
    // Lets a caller change several looks with render off and repaint once with the last one.
    if (render)
        Render();
}

void CKVRChartCurve::SetCurvePen(const Pen* pen) {
    // Null keeps the current pen. Otherwise the chart owns a clone, and the caller's pen remains
    // the caller's.
    if (!pen)
        return;
    Guard guard(m_lock);
    m_curvePen.reset(pen->Clone());
}

void CKVRChartCurve::ShowReadouts(BOOL show, BOOL render) {
    m_showReadouts = show;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutCaption(const QString& text, Color colour, BOOL render) {
    m_caption = text;
    m_captionColor = colour;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutColor(Color colour, BOOL render) {
    m_readoutColor = colour;
    // The caption follows the readout colour, so a different caption colour has to be set after
    // this call.
    m_captionColor = colour;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutTitleColor(Color colour, BOOL render) {
    m_readoutTitleColor = colour;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutTitle(const QString& text, BOOL render) {
    m_readoutTitle = text;
    RenderIf(render);
}

// Replaces the first text only; the other three keep their values.
void CKVRChartCurve::SetReadoutText(const QString& a, BOOL render) {
    m_textA = a;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutTexts(const QString& a, const QString& b, const QString& c, BOOL render) {
    m_textA = a;
    m_textB = b;
    m_textC = c;
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutTexts(const QString& a, const QString& b, const QString& c, const QString& d,
                                     BOOL render) {
    // Stored before the call because the three-text overload does the repaint, which would
    // otherwise still show the old fourth text.
    m_textD = d;
    SetReadoutTexts(a, b, c, render);
}

namespace {
void keepClone(std::unique_ptr<Font>* slot, const Font* font) {
    // Null keeps the font in place; the setters that use this still repaint when asked.
    if (font)
        slot->reset(font->Clone());
}
} // namespace

void CKVRChartCurve::SetReadoutTitleFont(const Font* font, BOOL render) {
    keepClone(&m_readoutTitleFont, font);
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutValueFont(const Font* font, BOOL render) {
    keepClone(&m_readoutValueFont, font);
    RenderIf(render);
}

void CKVRChartCurve::SetReadoutLabelFont(const Font* font, BOOL render) {
    keepClone(&m_readoutLabelFont, font);
    RenderIf(render);
}

void CKVRChartCurve::SetCaptionOffset(float offset, BOOL render) {
    m_captionOffset = offset;
    RenderIf(render);
}

void CKVRChartCurve::SetValueOffset(float offset, BOOL render) {
    m_valueOffset = offset;
    RenderIf(render);
}

void CKVRChartCurve::SetTitleLowered(BOOL on, BOOL render) {
    m_titleLowered = on;
    RenderIf(render);
}

void CKVRChartCurve::ShowMarks(BOOL show, BOOL render) {
    m_showMarks = show;
    RenderIf(render);
}

void CKVRChartCurve::SetMarksSwapped(BOOL swapped, BOOL render) {
    m_marksSwapped = swapped;
    RenderIf(render);
}

void CKVRChartCurve::SetHeartImageSize(int width, int height) {
    m_heartWidth = width;
    m_heartHeight = height;
}
