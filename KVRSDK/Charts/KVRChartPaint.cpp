// The chart window's paint (copying the visible part of the canvas, the
// ring overlay, the caption and the frame-rate overlay) and the left-button
// pan across a zoomed canvas.
#include "KVRSDK/Charts/ChartMath.h"
#include "KVRSDK/Charts/KVRChart.h"
#include "platform/format/Format.h"
#include "platform/win/PaintDC.h"
#include "platform/win/TimerService.h"

#include <algorithm>

using namespace Gdiplus;

// The update rectangle must be read before CPaintDC is built, because BeginPaint validates the
// region and would leave it empty. The DC is also built before the test for a canvas: without
// BeginPaint the region would stay invalid and WM_PAINT would keep coming.
void CKVRChart::OnPaint() {
    CRect update;
    GetUpdateRect(&update, FALSE);
    CPaintDC dc(this);
    if (update.IsRectEmpty())
        update = dc.m_ps.rcPaint;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!m_canvas || !dc.m_hDC)
        return;
    Graphics g(dc.m_hDC);
    g.SetPageUnit(UnitPixel);
    CRect client;
    GetClientRect(&client);
    paintCanvas(g, update, client.Width(), client.Height());
    // The caption goes over the top margin that paintCanvas has just copied, so it has to come
    // second.
    if (!m_captionInCanvas && m_frameStyle != 1)
        paintWindowCaption(g, client.Width());
    if (m_showFps)
        paintFps(g, update);
}

// Copies a part of the canvas (source in canvas pixels, possibly fractional
// when the canvas had to be limited) to a window rectangle.
void CKVRChart::copyCanvas(Graphics& g, const CRect& dest, float srcX, float srcY, float srcW, float srcH) {
    if (dest.IsRectEmpty())
        return;
    g.DrawImage(m_canvas.get(), RectF(dest.left, dest.top, dest.Width(), dest.Height()), srcX, srcY, srcW,
                srcH, UnitPixel);
}

// Turns the zoomed range into a scroll offset in canvas pixels, then copies plot and margins with
// that same offset so that the axes stay in line with the plot.
void CKVRChart::paintCanvas(Graphics& g, const CRect& update, int clientW, int clientH) {
    CRect plot;
    GetPlotRect(&plot);
    CRect visible(0, 0, clientW, clientH);
    visible.DeflateRect(m_marginLeft, m_marginTop, m_marginRight, m_marginBottom);

    // Scroll offsets into the canvas. A count of 0 (a chart without ranges)
    // gives no offset, and an offset never leaves the canvas.
    double sx = 0.0;
    double sy = 0.0;
    // With a plot 2000 pixels wide, 100 columns, origin 10 and m_xFrom 30.7, the offset is (30 -
    // 10) * 2000 / 100 = 400. The start is cut to a whole column first.
    if (m_xCount != 0)
        sx = (chartmath::truncToLong(m_xFrom) - static_cast<long long>(m_xOrigin)) *
             static_cast<double>(plot.Width()) / m_xCount;
    // Rows count upwards while pixels count downwards, so the offset comes from the upper end of
    // the range: with 100 rows, m_yTo at 99 gives 0, and at 79 gives a fifth of the plot height.
    if (m_yCount != 0)
        sy = (static_cast<double>(m_yCount) - 1.0 - m_yTo) * plot.Height() / m_yCount;
    // The window's plot covers visible * scale canvas pixels. A canvas plot of 2000 behind a
    // visible width of 500 at scale 0.5 leaves at most 1750 to scroll. A plot smaller than that
    // gives a negative limit, which the maximum with 0 below catches.
    const double maxSx = plot.Width() - visible.Width() * static_cast<double>(m_canvasScaleX);
    const double maxSy = plot.Height() - visible.Height() * static_cast<double>(m_canvasScaleY);
    const int ox = std::max(0, chartmath::truncToInt(std::min(sx, maxSx)));
    const int oy = std::max(0, chartmath::truncToInt(std::min(sy, maxSy)));

    const CRect area = visible & update;
    if (!area.IsRectEmpty()) {
        // The ring is drawn on a layer together with the plot, so both reach the window in a
        // single copy. The layer has the client size, which lets plot and ring use window
        // coordinates unchanged.
        if (m_ringEnabled && m_data == 0) {
            std::unique_ptr<Bitmap> layer;
            try {
                layer = std::make_unique<Bitmap>(clientW, clientH, PixelFormat32bppPARGB);
            } catch (const std::bad_alloc&) {
                layer.reset();
            }
            if (layer && layer->GetLastStatus() == Ok && !layer->qimage().isNull()) {
                {
                    Graphics lg(layer.get());
                    lg.SetPageUnit(UnitPixel);
                    paintPlot(lg, visible, ox, oy);
                    const RectF ring(m_marginLeft + m_ringDx, m_marginTop + m_ringDy,
                                     clientW - m_marginLeft - m_marginRight - m_ringDx,
                                     clientH * m_ringHeightFraction);
                    if (m_frameStyle == 1)
                        DrawRingOverlayFlat(&lg, ring);
                    else
                        DrawRingOverlay(&lg, ring);
                }
                g.DrawImage(layer.get(), RectF(visible.left, visible.top, visible.Width(), visible.Height()),
                            visible.left, visible.top, visible.Width(), visible.Height(), UnitPixel);
            } else {
                // When the layer can't be had, the plot is still painted, without the ring.
                paintPlot(g, area, ox, oy);
            }
        } else {
            paintPlot(g, area, ox, oy);
        }
    }
    paintMargins(g, update, ox, oy, clientW, clientH);
}

// The plot part of the window: the canvas's plot from the scroll offsets,
// stretched back to the asked-for scale when the canvas had to be limited.
void CKVRChart::paintPlot(Graphics& g, const CRect& area, int sx, int sy) {
    // The offset is already in canvas pixels, so only the distance from the margin is scaled. With
    // a left margin of 40, sx 100, area.left 60 and kx 0.5, the source starts at 40 + 100 + 10 =
    // 150.
    const float kx = m_canvasScaleX;
    const float ky = m_canvasScaleY;
    const float srcX = m_marginLeft + sx + (area.left - m_marginLeft) * kx;
    const float srcY = m_marginTop + sy + (area.top - m_marginTop) * ky;
    copyCanvas(g, area, srcX, srcY, area.Width() * kx, area.Height() * ky);
}

// The frame around the plot is cut into eight parts: the sides follow the vertical scroll, the
// bottom the horizontal one, and the top and the corners stay still.
void CKVRChart::paintMargins(Graphics& g, const CRect& update, int sx, int sy, int clientW, int clientH) {
    const int W = clientW;
    const int H = clientH;
    const int l = m_marginLeft;
    const int t = m_marginTop;
    const int r = m_marginRight;
    const int b = m_marginBottom;
    const int CW = static_cast<int>(m_canvas->GetWidth());
    const int CH = static_cast<int>(m_canvas->GetHeight());
    const float kx = m_canvasScaleX;
    const float ky = m_canvasScaleY;

    // A margin part follows the pan (and the limited scale) along an axis
    // when it lies beside the plot on that axis, else it is copied 1:1 from
    // a fixed offset.
    struct MarginPart {
        CRect window;
        int offX;
        int offY;
        bool panX;
        bool panY;
    };
    // The left part reaches one pixel into the plot and one row below it, and the lower left
    // corner starts one row later to fit. CW - W and CH - H carry window positions to the canvas's
    // far edges: a canvas 2000 wide behind a window of 800 maps column 780 to 1980.
    const MarginPart parts[] = {
        {CRect(0, t, l + 1, H - b + 1), 0, sy, false, true},
        {CRect(W - r, t, W, H - b), CW - W, sy, false, true},
        {CRect(l, 0, W - r, t), 0, 0, false, false},
        {CRect(l, H - b, W - r, H), sx, CH - H, true, false},
        {CRect(0, 0, l, t), 0, 0, false, false},
        {CRect(W - r, 0, W, t), CW - W, 0, false, false},
        {CRect(W - r, H - b, W, H), CW - W, CH - H, false, false},
        {CRect(0, H - b + 1, l, H), 0, CH - H, false, false},
    };
    for (const MarginPart& part : parts) {
        const CRect d = part.window & update;
        if (d.IsRectEmpty())
            continue;
        float srcX = static_cast<float>(d.left + part.offX);
        float srcW = static_cast<float>(d.Width());
        float srcY = static_cast<float>(d.top + part.offY);
        float srcH = static_cast<float>(d.Height());
        // The same mapping as in paintPlot, so that axis labels meet their grid lines. At a scale
        // of 1 it would give the same result as the plain offset.
        if (part.panX && kx != 1.0f) {
            srcX = l + part.offX + (d.left - l) * kx;
            srcW *= kx;
        }
        if (part.panY && ky != 1.0f) {
            srcY = t + part.offY + (d.top - t) * ky;
            srcH *= ky;
        }
        copyCanvas(g, d, srcX, srcY, srcW, srcH);
    }
}

// Drawn straight to the window, so the caption stays centred while the canvas is panned. A title
// too long for one line ends in an ellipsis.
void CKVRChart::paintWindowCaption(Graphics& g, int clientW) {
    if (m_title.isEmpty())
        return;
    StringFormat format(StringFormatFlagsNoWrap | StringFormatFlagsLineLimit);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    Font font(m_titleFontFace, m_titleFontSize, m_titleFontStyle, UnitPixel);
    // The shadow must be drawn first to lie under the title; without an offset it would be hidden,
    // so it is left out.
    if (m_shadowDx != 0 || m_shadowDy != 0) {
        SolidBrush shadow(m_shadowColor);
        g.DrawString(m_title, -1, &font, RectF(m_shadowDx, m_shadowDy, clientW, m_marginTop), &format,
                     &shadow);
    }
    SolidBrush brush(m_titleColorOverride ? *m_titleColorOverride : m_titleColor);
    g.DrawString(m_title, -1, &font, RectF(0, 0, clientW, m_marginTop), &format, &brush);
}

void CKVRChart::paintFps(Graphics& g, const CRect& update) {
    const DWORD now = GetTickCount();
    // Unsigned subtraction gives the right interval even when the tick count wraps to 0. The rate
    // covers the time since the previous paint: 40 ms give 25.0 fps, and an interval of 0 shows
    // 0.0 instead of dividing by zero.
    const DWORD elapsed = now - m_fpsTick;
    const double rate = elapsed == 0 ? 0.0 : 1.0 / (elapsed / 1000.0);
    m_fpsFrames += 1;
    const QString text = platform::format::Sprintf(QStringLiteral("%u\n%.1ffps"), m_fpsFrames, rate);
    Font font(FontFamily::GenericSansSerif(), 9.0f, FontStyleRegular, UnitPixel);
    SolidBrush black(Color(0, 0, 0));
    g.DrawString(text, -1, &font, PointF(update.left, update.top), &black);
    m_fpsTick = now;
}

// --- panning ---

void CKVRChart::OnLButtonDown(UINT flags, CPoint point) {
    CWnd::OnLButtonDown(flags, point);
    SetFocus();
    SetCapture();
    m_dragOrigin = point;
}

void CKVRChart::OnLButtonUp(UINT flags, CPoint point) {
    CWnd::OnLButtonUp(flags, point);
    // Another window may have taken the capture in the meantime, and it must keep it.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CKVRChart::OnMouseMove(UINT flags, CPoint point) {
    CWnd::OnMouseMove(flags, point);
    if (!(flags & MK_LBUTTON))
        return;
    const CSize delta = point - m_dragOrigin;
    // The origin moves along even when the pan is stopped at an end, so turning the mouse back
    // pans again at once.
    m_dragOrigin = point;
    bool moved = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        // The pan follows the mouse on the scale the zoom asked for, also
        // when the canvas had to be limited.
        const float plotW = plot.Width() / m_canvasScaleX;
        // A canvas plot of 1000 at scale 0.5 stands for 2000 pixels, so with 100 columns a drag of
        // 20 pixels to the left moves the range by 20 * 100 / 2000 = 1 column.
        const float plotH = plot.Height() / m_canvasScaleY;
        if (xZoomed() && plotW > 0.0f) {
            float s = -static_cast<float>(delta.cx) * static_cast<float>(m_xCount) / plotW;
            const float last = static_cast<float>(m_xCount) + static_cast<float>(m_xOrigin) - 1.0f;
            // Only the shift is limited, and both ends move by the same amount, so the zoomed
            // range keeps its length at either end.
            if (m_xFrom + s < 0.0f)
                s = -m_xFrom;
            else if (m_xTo + s > last)
                s = last - m_xTo;
            if (s != 0.0f) {
                // Fractions of a column are kept here although the paint cuts m_xFrom to a whole
                // one, so slow drags add up.
                m_xFrom += s;
                m_xTo += s;
                moved = true;
            }
        }
        if (yZoomed() && plotH > 0.0f) {
            // The sign is the opposite of the horizontal one, since rows count upwards: dragging
            // down brings higher rows into view.
            float s = static_cast<float>(delta.cy) * static_cast<float>(m_yCount) / plotH;
            const float last = static_cast<float>(m_yCount) - 1.0f;
            if (m_yFrom + s < 0.0f)
                s = -m_yFrom;
            else if (m_yTo + s > last)
                s = last - m_yTo;
            if (s != 0.0f) {
                m_yFrom += s;
                m_yTo += s;
                moved = true;
            }
        }
    }
    // Only the offsets have changed, so the canvas is copied again, not redrawn, and the
    // background need not be erased.
    if (moved)
        Invalidate(FALSE);
}
