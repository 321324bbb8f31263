// The chart base: lifecycle, setters, ranges, the canvas and the render pass.
#include "KVRSDK/Charts/KVRChart.h"

#include "KVRSDK/Charts/ChartMath.h"
#include "platform/win/TimerService.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;

// --- virtual operations ---

void CKVRChart::SetData(int value) {
    {
        // The lock ends with this block, so Render can ask for the repaint without this call still
        // holding it.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_data = value;
        GetPlotRect(&m_dirty);
    }
    Render();
}

void CKVRChart::SetRange(float xFrom, float xTo, float yFrom, float yTo) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_xFrom = xFrom;
    m_xTo = xTo;
    m_yFrom = yFrom;
    m_yTo = yTo;
    // A count that is already set is kept. Otherwise both ends count as points: 0 to 99 gives 100.
    // A later call with 0 to 49 leaves the count at 100, which makes the chart zoomed, but the
    // canvas gets its new size only at the next Resize.
    if (m_xCount == 0)
        m_xCount = chartmath::truncToUInt(static_cast<double>(xTo) - xFrom + 1.0);
    if (m_yCount == 0)
        m_yCount = chartmath::truncToUInt(static_cast<double>(yTo) - yFrom + 1.0);
}

void CKVRChart::SetXCount(UINT n) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_xCount = n;
    // Only a range still at 0 to 0 is filled in: n = 100 gives 0 to 99. A count of 0 is left out
    // because n - 1 would wrap around in unsigned arithmetic.
    if (m_xFrom == 0.0f && m_xTo == 0.0f && n != 0)
        m_xTo = static_cast<float>(n - 1);
}

void CKVRChart::SetYCount(UINT n) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_yCount = n;
    if (m_yFrom == 0.0f && m_yTo == 0.0f && n != 0)
        m_yTo = static_cast<float>(n - 1);
}

void CKVRChart::SetRecord(const QString& /*recordPath*/, float /*minuteOfDay*/) {}

// The base leaves dirty as it was passed in, so Render goes on with the region it already had.
void CKVRChart::DrawContent(Graphics* g, CRect plot, CRect* /*dirty*/) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!g)
        return;
    SolidBrush white(Color(255, 255, 255));
    g->FillRectangle(&white, plot.left, plot.top, plot.Width(), plot.Height());
}

// With 100 points the full range 0 to 99 spans 99, which is not below 100 - 1, so it is not
// zoomed; 0 to 49 spans 49 and is. The count is made signed first so that 0 gives -1 and a chart
// without data counts as not zoomed.
bool CKVRChart::xZoomed() const {
    return chartmath::truncToLong(static_cast<double>(m_xTo) - m_xFrom) <
           static_cast<long long>(m_xCount) - 1;
}

bool CKVRChart::yZoomed() const {
    return chartmath::truncToLong(static_cast<double>(m_yTo) - m_yFrom) <
           static_cast<long long>(m_yCount) - 1;
}

void CKVRChart::Resize(int cx, int cy) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The old canvas goes first, so each early return below leaves the chart without one, and
    // Render then does nothing.
    m_canvas.reset();
    m_canvasScaleX = 1.0f;
    m_canvasScaleY = 1.0f;
    m_clientWidth = cx;
    if (cx <= 0 || cy <= 0)
        return;
    const int marginsX = m_marginLeft + m_marginRight;
    const int marginsY = m_marginTop + m_marginBottom;
    const float plotW = static_cast<float>(cx - marginsX);
    const float plotH = static_cast<float>(cy - marginsY);
    double width = cx;
    double height = cy;
    // The plot grows by the ratio of all points to visible points, while the margins keep their
    // size. For a client width of 518 with margins of 18, 100 points and a range of 0 to 49, this
    // is 500 * 100 / 50 + 18 = 1018.
    if (xZoomed())
        width = chartmath::truncToLong(plotW * static_cast<float>(m_xCount) / (m_xTo - m_xFrom + 1.0f) +
                                       static_cast<float>(marginsX));
    if (yZoomed())
        height = chartmath::truncToLong(plotH * static_cast<float>(m_yCount) / (m_yTo - m_yFrom + 1.0f) +
                                        static_cast<float>(marginsY));
    const chartmath::CanvasSize size =
        chartmath::LimitCanvasSize(width, height, marginsX, marginsY, kMaxCanvasSide, kMaxCanvasPixels);
    if (size.width <= 0 || size.height <= 0)
        return;
    m_canvasScaleX = size.scaleX;
    m_canvasScaleY = size.scaleY;
    try {
        auto canvas = std::make_unique<Bitmap>(size.width, size.height, PixelFormat32bppPARGB);
        // A failed allocation can show up as a status or a null image as well as an exception; in
        // each case the chart stays without a canvas.
        if (canvas->GetLastStatus() != Ok || canvas->qimage().isNull())
            return;
        m_canvas = std::move(canvas);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A new canvas holds no picture yet, so all of it is marked dirty and DrawFrame paints the
    // margins and texts too.
    GetCanvasRect(&m_dirty);
    Render();
}

// Draws under the lock and requests the repaint after its own hold has ended, using only the local
// copies invalid and panned. Without a canvas nothing is drawn; without a window the canvas is
// still filled, but no repaint is requested.
void CKVRChart::Render() {
    CRect invalid;
    bool panned = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (!m_canvas)
            return;
        CRect plot;
        GetPlotRect(&plot);
        {
            Graphics g(m_canvas.get());
            // The frame must come first, because the content is painted over its grid.
            DrawFrame(&g, plot, m_dirty);
            CRect reported = m_dirty;
            DrawContent(&g, plot, &reported);
            // The window must repaint both what the frame pass cleared and what the content
            // painter touched. Only the content's region stays dirty for the next pass. With a 518
            // x 400 canvas all dirty, default margins and the base painter, invalid is the whole
            // canvas and m_dirty shrinks to (9, 9, 509, 380).
            reported &= plot;
            invalid = m_dirty | reported;
            m_dirty = reported;
        }
        panned = xZoomed() || yZoomed() || m_canvasScaleX != 1.0f || m_canvasScaleY != 1.0f;
    }
    if (!ThreadSafeHandle() || invalid.IsRectEmpty())
        return;
    // The dirty region is in canvas coordinates; while the window shows a
    // panned part of a larger canvas those are not window coordinates, so
    // the whole window is repainted then.
    if (panned)
        InvalidateRect(nullptr, FALSE);
    else
        InvalidateRect(&invalid, FALSE);
}

// --- ranges ---

void CKVRChart::GetXRange(float* from, float* to) const {
    if (from)
        *from = m_xFrom;
    if (to)
        *to = m_xTo;
}

void CKVRChart::GetYRange(float* from, float* to) const {
    if (from)
        *from = m_yFrom;
    if (to)
        *to = m_yTo;
}

// --- looks ---

void CKVRChart::SetTitle(const QString& text, Color colour, float width, const Font* font) {
    m_title = text;
    m_titleColor = colour;
    m_barWidth = width;
    // Clone gives the chart a font of its own, so the caller may free the one passed in. A null
    // font keeps the earlier one.
    if (font)
        m_barFont.reset(font->Clone());
}

// Colour, bar width and font are the same fields that SetTitle writes, so the later of the two
// calls decides them for both texts.
void CKVRChart::SetFooter(const QString& text, Color colour, float width, const Font* font) {
    m_footer = text;
    m_titleColor = colour;
    m_barWidth = width;
    if (font)
        m_barFont.reset(font->Clone());
}

void CKVRChart::SetGridColors(Color major, Color minor) {
    m_majorGridColor = major;
    m_minorGridColor = minor;
}

void CKVRChart::SetTitleShadow(int dx, int dy, Color colour) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_shadowDx = dx;
    m_shadowDy = dy;
    m_shadowColor = colour;
}

void CKVRChart::SetTitleColor(Color colour) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_titleColor = colour;
}

void CKVRChart::SetLabelFont(const QString& face, float size, int style) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_labelFontFace = face;
    m_labelFontSize = size;
    m_labelFontStyle = style;
}

void CKVRChart::SetTitleColorOverride(const Color* colour) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The colour is copied, so the pointer need not outlive the call; null removes the override.
    m_titleColorOverride.reset(colour ? new Color(*colour) : nullptr);
}

void CKVRChart::SetFooterColorOverride(const Color* colour) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_footerColorOverride.reset(colour ? new Color(*colour) : nullptr);
}

void CKVRChart::SetTitleFont(float size, const QString& face, int style) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_titleFontSize = size;
    m_titleFontFace = face;
    m_titleFontStyle = style;
}

void CKVRChart::SetCaption(const QString& text, BOOL inCanvas) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // This is the text SetTitle stores too, but the colour, bar width and font stay as they are.
    m_title = text;
    m_captionInCanvas = inCanvas;
}

void CKVRChart::SetFooterText(const QString& text) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_footer = text;
}

// The plot rectangle follows the new margins at the next GetPlotRect, but a zoomed canvas keeps
// the size worked out from the old ones until the next Resize.
void CKVRChart::SetMargins(int left, int top, int right, int bottom) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

void CKVRChart::GetMargins(int* left, int* top, int* right, int* bottom) const {
    if (left)
        *left = m_marginLeft;
    if (top)
        *top = m_marginTop;
    if (right)
        *right = m_marginRight;
    if (bottom)
        *bottom = m_marginBottom;
}

void CKVRChart::SetGridSteps(UINT xMajor, UINT xMinor, UINT yMajor, UINT yMinor) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_xMajorStep = xMajor;
    m_xMinorStep = xMinor;
    m_yMajorStep = yMajor;
    m_yMinorStep = yMinor;
}

void CKVRChart::SetXLabels(float step, float scale) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_xLabelStep = step;
    m_xLabelScale = scale;
}

void CKVRChart::SetYLabels(float step, float scale) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_yLabelStep = step;
    m_yLabelScale = scale;
}

void CKVRChart::SetXCaption(const QString& format, bool timeLabels) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_xLabelFormat = format;
    m_timeLabels = timeLabels;
}

void CKVRChart::SetYCaption(const QString& format) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_yLabelFormat = format;
}

void CKVRChart::ResetFpsCounter(bool show) {
    // The frame count and its starting tick are reset together, since a rate taken from an old
    // count and a new tick would be wrong.
    m_fpsFrames = 0;
    m_fpsTick = GetTickCount();
    m_showFps = show ? TRUE : FALSE;
}

// --- canvas ---

void CKVRChart::SetDirtyRect(const CRect& rect) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Replaces the pending region, in canvas coordinates, instead of adding to it. Nothing is
    // drawn until the next Render.
    m_dirty = rect;
}

void CKVRChart::GetCanvasRect(CRect* rect) const {
    if (!rect)
        return;
    // Render and SetData reach this point with the lock already held, which works only because the
    // mutex is recursive.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_canvas) {
        rect->SetRectEmpty();
        return;
    }
    rect->SetRect(0, 0, static_cast<int>(m_canvas->GetWidth()), static_cast<int>(m_canvas->GetHeight()));
}

void CKVRChart::GetPlotRect(CRect* rect) const {
    if (!rect)
        return;
    GetCanvasRect(rect);
    // Without a canvas the rectangle is all zero, and deflating it by the default margins would
    // turn it into (9, 9, -9, -20).
    if (!rect->IsRectNull())
        rect->DeflateRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);
}

Bitmap* CKVRChart::GetCanvas() const {
    // The lock covers only the reading of the pointer. Resize frees the bitmap, so the pointer
    // must not be kept across one.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_canvas.get();
}

// --- ring overlay ---

void CKVRChart::SetRingOverlay(float dx, float dy, float heightFraction, const QString& label, int sign) {
    // This call switches the overlay on; SetRingColors only supplies its colours and values.
    m_ringEnabled = true;
    m_ringDx = dx;
    m_ringDy = dy;
    m_ringHeightFraction = heightFraction;
    m_ringLabel = label;
    m_ringSign = sign;
}

void CKVRChart::SetRingColors(Color ring, Color arc, Color text, Color caption, const QString& valueText,
                              float percent) {
    m_ringColors[0] = ring;
    m_ringColors[1] = arc;
    m_ringColors[2] = text;
    m_ringColors[3] = caption;
    m_ringValueText = valueText;
    m_ringPercent = percent;
}

double CKVRChart::GetUIScale() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd())
        return 1.0;
    CRect r;
    main->GetWindowRect(&r);
    // A main window of 1280 x 768 gives 1.25 and 1.0, so the scale is 1.0 and content sized by it
    // fits both ways.
    return std::min(r.Width() / 1024.0, r.Height() / 768.0);
}

// --- lifecycle ---

int CKVRChart::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    ResetFpsCounter(false);
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_canvas.reset();
        m_dirty.SetRectEmpty();
    }
    // With a size of zero no canvas is made here; it then comes with the first OnSize that has a
    // usable size.
    if (createStruct && createStruct->cx != 0 && createStruct->cy != 0)
        Resize(createStruct->cx, createStruct->cy);
    m_tooltip.Create(this, TTS_ALWAYSTIP);
    return 0;
}

void CKVRChart::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // One hold spans the toggles and the canvas, so a render pass on another thread cannot run
    // between the two. Resize and Render lock again inside it.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    placeToggles(cx);
    Resize(cx, cy);
}

void CKVRChart::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
    // The flag changes before the render, so that the pass already sees the new focus state.
    m_hasFocus = TRUE;
    renderFocusChange();
}

void CKVRChart::OnKillFocus(CWnd* newWnd) {
    CWnd::OnKillFocus(newWnd);
    m_hasFocus = FALSE;
    renderFocusChange();
}

// With the focus frame on, the outline changes colour: render it all again.
void CKVRChart::renderFocusChange() {
    if (!m_focusFrame)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Marking only the plot would make DrawFrame repaint just the grid.
        GetCanvasRect(&m_dirty);
    }
    Render();
}

void CKVRChart::OnDestroy() {
    CWnd::OnDestroy();
    releaseWindowResources();
}

BOOL CKVRChart::PreTranslateMessage(MSG* msg) {
    // The tooltip control needs to see the mouse messages to time its tips. Relaying does not
    // consume the message, so the base class still gets it.
    m_tooltip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
