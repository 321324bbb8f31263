// The lines chart's window: creation and teardown, the legend and zoom
// toggles with their layout and clicks, the mouse cursor and hover readout,
// and the zoom of the value axis.
#include "KVRSDK/Charts/KVRChartLines.h"
#include "KVRSDK/Charts/ToggleGradient.h"

#include <QLoggingCategory>
#include <algorithm>

using namespace Gdiplus;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The zoom's trace of the values carries patient data: debug builds only,
// to the local debug output (enable with QT_LOGGING_RULES="kvr.charts.lines.debug=true").
Q_LOGGING_CATEGORY(linesZoomTrace, "kvr.charts.lines", QtInfoMsg)

const Color kLegendCream(255, 253, 240);

// The caller builds the text before the call, so that work is done in every build; only the output
// depends on NDEBUG.
void traceZoom(const QString& text) {
#ifndef NDEBUG
    qCDebug(linesZoomTrace).noquote() << text;
#else
    (void)text;
#endif
}

} // namespace

// The base window must exist before the zoom toggle can become its child, and -1 ends the
// creation. A zoom toggle that fails to create does not fail the chart, which is why other methods
// test its handle first. It is created without WS_VISIBLE and stays hidden until ShowZoomToggle.
int CKVRChartLines::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    m_cursorMode = 0;
    m_legendColour = Color(200, 120, 200);
    if (m_zoomToggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_TABSTOP, CRect(), this,
                            kZoomToggleId)) {
        ApplyToggleGradient(m_zoomToggle, m_legendColour);
        m_zoomToggle.SetImages(kZoomNormalPicture, kZoomCheckedPicture, FALSE);
        // Checked goes with the full range of 0 to 100; Zoom sets the same check when it falls
        // back to that range.
        m_zoomToggle.SetCheck(1);
        m_zoomToggle.SetStyle(0, FALSE);
    }
    return 0;
}

void CKVRChartLines::OnDestroy() {
    CKVRResultChart::OnDestroy();
    destroyLines();
    if (m_zoomToggle.GetSafeHwnd())
        m_zoomToggle.DestroyWindow();
    m_captionFont.reset();
}

// Gives a toggle window to the first line of this name that has none yet, so with two lines of one
// name the second call reaches the second line. Returns null, with *found untouched, when no line
// of the name is left without a toggle or when the creation fails. The caller does not own the
// returned toggle.
CKVRToggle* CKVRChartLines::newLegendToggle(const QString& name, CKVRLine** found) {
    Guard guard(m_lock);
    for (CKVRLine* line : linesNamed(name)) {
        if (line->Toggle().GetSafeHwnd())
            continue;
        const int id = static_cast<int>(kFirstLegendToggleId) + m_legendCounter++;
        // A click reports only this id, and OnLegendToggleClick finds the line through it.
        // OnNotify routes ids up to kLastLegendToggleId.
        line->SetToggleId(id);
        if (!line->Toggle().Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                   CRect(), this, static_cast<UINT>(id)))
            return nullptr;
        *found = line;
        return &line->Toggle();
    }
    return nullptr;
}

namespace {

// The legend toggle's look by the chart's frame style.
void applyLegendLook(CKVRToggle& toggle, int frameStyle, const Color& styleColour,
                     const Color& legendColour) {
    // Only styles 4 and 5 use styleColour. Style 3 gets a flat cream face from three equal
    // gradient stops, and the others derive their gradient from legendColour.
    switch (frameStyle) {
    case 3:
        toggle.SetGradient(kLegendCream, kLegendCream, kLegendCream, FALSE);
        toggle.SetStyle(0, FALSE);
        break;
    case 4:
    case 5:
        toggle.SetColor(styleColour, FALSE);
        toggle.SetStyle(frameStyle == 4 ? 3 : 4, FALSE);
        break;
    default:
        ApplyToggleGradient(toggle, legendColour);
        toggle.SetStyle(0, FALSE);
        break;
    }
}

} // namespace

BOOL CKVRChartLines::CreateLegendToggle(const QString& name, const QString& text, Color textColour,
                                        Color colour, float fontSize, int fontStyle) {
    CKVRLine* line = nullptr;
    CKVRToggle* toggle = newLegendToggle(name, &line);
    if (!toggle)
        return FALSE;
    applyLegendLook(*toggle, m_frameStyle, colour, m_legendColour);
    toggle->SetText(text, FALSE);
    toggle->SetFontSize(fontSize, fontStyle);
    toggle->SetTextColor(textColour, FALSE);
    // Checked means the line is shown, the reverse of Hidden; OnLegendToggleClick reads it back
    // the same way.
    toggle->SetCheck(line->Hidden() ? 0 : 1);
    return TRUE;
}

BOOL CKVRChartLines::CreateLegendToggle2(const QString& name, UINT normalImage, UINT checkedImage,
                                         const QString& tooltip) {
    CKVRLine* line = nullptr;
    CKVRToggle* toggle = newLegendToggle(name, &line);
    if (!toggle)
        return FALSE;
    toggle->SetImages(normalImage, checkedImage, FALSE);
    toggle->SetCheck(line->Hidden() ? 0 : 1);
    applyLegendLook(*toggle, m_frameStyle, m_accentColor, m_legendColour);
    if (!tooltip.isEmpty())
        m_tooltip.AddTool(toggle, tooltip);
    return TRUE;
}

// Places the toggles from right to left while walking the lines backwards, so they read in line
// order and the last one ends at the right margin. With cx 500, right margin 20, top margin 44 and
// width 40, gap is 10 and x starts at 490; the last toggle lands at 440 to 480 and the one before
// it at 390.
void CKVRChartLines::placeLegend(int cx, int toggleWidth, bool withZoom) {
    const int height = m_marginTop - 8;
    const int gap = (m_marginTop - 4) / 4;
    const bool zoomExists = withZoom && m_zoomToggle.GetSafeHwnd();
    int x = cx - m_marginRight + gap;
    // The room is kept as soon as the zoom toggle exists, even while m_zoomState is 0 and the
    // toggle itself is not moved.
    if (zoomExists)
        x -= gap + 30;
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        CKVRToggle& toggle = (*it)->Toggle();
        if (!toggle.GetSafeHwnd())
            continue;
        x -= toggleWidth + gap;
        toggle.MoveWindow(x, 4, toggleWidth, height, TRUE);
    }
    if (zoomExists && m_zoomState != 0)
        m_zoomToggle.MoveWindow(m_marginLeft + gap, 4, toggleWidth, height, TRUE);
}

void CKVRChartLines::OnSize(UINT type, int cx, int cy) {
    {
        Guard guard(m_lock);
        placeLegend(cx, static_cast<int>((m_marginTop - 4) * m_legendWidthFactor), true);
    }
    CKVRResultChart::OnSize(type, cx, cy);
}

// Uses the plain width of m_marginTop - 4 without m_legendWidthFactor, and neither moves the zoom
// toggle nor leaves room for it.
void CKVRChartLines::LayoutLegendToggles() {
    CRect client;
    GetClientRect(&client);
    Guard guard(m_lock);
    placeLegend(client.Width(), m_marginTop - 4, false);
}

BOOL CKVRChartLines::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK) {
        if (header->idFrom >= kFirstLegendToggleId && header->idFrom <= kLastLegendToggleId) {
            OnLegendToggleClick(static_cast<UINT>(header->idFrom));
            return TRUE;
        }
        if (header->idFrom == kZoomToggleId) {
            OnZoomToggleClick();
            return TRUE;
        }
    }
    return CKVRResultChart::OnNotify(wParam, lParam, result);
}

// Lines that share a toggle id form a linked group: the one that is not a follower owns the
// toggle, and the followers copy its state. Without an owner nothing changes and nothing is
// rendered.
void CKVRChartLines::OnLegendToggleClick(UINT id) {
    {
        Guard guard(m_lock);
        CKVRLine* owner = nullptr;
        std::vector<CKVRLine*> followers;
        for (auto& line : m_lines) {
            if (line->ToggleId() != static_cast<int>(id))
                continue;
            if (line->LinkRole() == CKVRLine::kLinkFollower)
                followers.push_back(line.get());
            else
                owner = line.get();
        }
        if (!owner)
            return;
        const int hidden = owner->Toggle().GetCheck() ? 0 : 1;
        owner->SetHidden(hidden);
        for (CKVRLine* follower : followers)
            follower->SetHidden(hidden);
        unionPlot();
    }
    Render();
}

// The index is kept even when there are no lines, but then nothing is drawn. Only the first line
// carries the cursor.
void CKVRChartLines::SetCursor(int index) {
    {
        Guard guard(m_lock);
        m_cursorIndex = index;
        if (m_lines.empty())
            return;
        m_lines.front()->SetCursorIndex(index);
        unionPlot();
    }
    Render();
}

void CKVRChartLines::OnLButtonDown(UINT flags, CPoint point) {
    bool clicked = false;
    {
        Guard guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        // The test for lines must come before front(), which is undefined on an empty vector.
        if (m_cursorMode == 0 && plot.PtInRect(point) && !m_lines.empty()) {
            m_cursorIndex = m_lines.front()->HitTestCursor(plot, point.x);
            clicked = true;
            unionPlot();
        }
    }
    if (clicked) {
        // SendMessage returns only after the parent has handled the message, so the parent sees
        // the new m_cursorIndex before the redraw. It is sent after the lock is released, because
        // a parent that waited for another thread needing m_lock would otherwise hang.
        if (CWnd* parent = GetParent())
            parent->SendMessage(kCursorMessage, 0, 0);
        Render();
    }
    CKVRResultChart::OnLButtonDown(flags, point);
}

// In cursor mode 2 the base class does not get the move either.
void CKVRChartLines::OnMouseMove(UINT flags, CPoint point) {
    if (m_cursorMode == 2)
        return;
    bool moved = false;
    {
        Guard guard(m_lock);
        CRect plot;
        GetPlotRect(&plot);
        if (plot.PtInRect(point)) {
            // Each line overwrites the shared index, so after the loop m_hoverIndex holds the last
            // line's hit.
            for (auto& line : m_lines) {
                const int index = line->HitTestHover(plot, point.x);
                if (index != m_hoverIndex)
                    m_hoverIndex = index;
            }
            unionPlot();
            moved = true;
        }
    }
    if (moved)
        Render();
    CKVRResultChart::OnMouseMove(flags, point);
}

// Sets visibility and state only: 0 is off, 1 the full range, 2 the range fitted to the values.
// The lines keep their value range until Zoom runs.
void CKVRChartLines::ShowZoomToggle(BOOL show) {
    if (m_zoomToggle.GetSafeHwnd())
        m_zoomToggle.ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_zoomState = show ? 1 : 0;
}

void CKVRChartLines::SetZoomState(int state) {
    m_zoomState = state;
    Zoom();
}

// State 0 matches neither branch, and Zoom then returns at once.
void CKVRChartLines::OnZoomToggleClick() {
    if (m_zoomState == 1)
        m_zoomState = 2;
    else if (m_zoomState == 2)
        m_zoomState = 1;
    Zoom();
}

// Sets the value range of all lines. State 1 means 0 to 100; another non-zero state fits the range
// to the values of all lines, hidden ones included. Values are hundredths of a percent, cut to
// whole percents: 6200 and 8790 give 62 and 87, widened to 57 and 92.
void CKVRChartLines::Zoom() {
    if (m_zoomState == 0)
        return;
    {
        Guard guard(m_lock);
        if (m_zoomState == 1) {
            m_zoomMinimum = 0;
            m_zoomMaximum = 100;
        } else {
            // The limits start crossed so that the first value replaces them. They stay crossed
            // only when no line has a value.
            int maximum = 0;
            int minimum = 100;
            for (const auto& line : m_lines) {
                QString values;
                for (DWORD v : line->Values()) {
                    const int percent = static_cast<int>(v / 100);
                    minimum = std::min(minimum, percent);
                    maximum = std::max(maximum, percent);
                    values += QString::number(percent) + QStringLiteral(", ");
                }
                traceZoom(values);
            }
            traceZoom(QStringLiteral("1: zoom minimum = %1, zoom maximum = %2").arg(minimum).arg(maximum));
            // The 5 points of margin are added only where they stay within 0 to 100: a minimum of
            // 4 is kept, while 5 becomes 0.
            if (minimum > 4)
                minimum -= 5;
            if (maximum < 96)
                maximum += 5;
            // Reached only without values, when 0 and 100 have become 5 and 95. State and check go
            // back to the full range together, so that the next click zooms in again.
            if (maximum < minimum) {
                minimum = 0;
                maximum = 100;
                m_zoomState = 1;
                if (m_zoomToggle.GetSafeHwnd())
                    m_zoomToggle.SetCheck(1);
            }
            traceZoom(QStringLiteral("2: zoom minimum = %1, zoom maximum = %2").arg(minimum).arg(maximum));
            m_zoomMinimum = minimum;
            m_zoomMaximum = maximum;
        }
        for (auto& line : m_lines)
            line->SetValueRange(m_zoomMinimum, m_zoomMaximum);
    }
    // The state can be set before the window exists; then only the line ranges change.
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        Resize(client.Width(), client.Height());
    }
}
