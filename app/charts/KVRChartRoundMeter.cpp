/*
 * Holds one value for a round gauge and lets the drawn value glide towards it. The value setters
 * store a target under the chart lock; Render moves the current value by the time passed and hands
 * over to the base pass, and DrawContent copies the looks and values into one struct that the
 * chosen face draws from. Setters called with redraw first put the animation clock back, so that
 * their own Render arrives at the target in one step. The lock is recursive because these setters
 * call Render while they hold it.
 */
#include "app/charts/KVRChartRoundMeter.h"

#include "KVRSDK/Charts/PlotBackground.h"

#include <mutex>

using namespace Gdiplus;

namespace {

// The animation: the remaining distance shrinks to 0.8^30 each second and
// snaps to the target within 0.001.
constexpr float kAnimationRate = 0.8f;
// The multiplied distance only approaches zero, so without this limit the current value would
// creep on without reaching the target.
constexpr float kSnapDistance = 0.001f;
// A redraw puts the clock this far back, so the next step lands on the target.
constexpr DWORD kJumpMs = 5000;
// The smallest value shown: 1 %.
constexpr float kLeastValue = 0.01f;

} // namespace

CKVRChartRoundMeter::CKVRChartRoundMeter()
    : CKVRVariantChart(
          {RenderVariant::Own, FrameVariant::Own, TimerVariant::ClockedAnimation, DataSwitch::Base}) {}

void CKVRChartRoundMeter::SetScale(float minimum, float maximum) {
    m_scaleMinimum = minimum;
    m_look.scaleMaximum = maximum;
}

void CKVRChartRoundMeter::SetZoneColors(Color first, Color second, Color third) {
    m_look.zoneColors[0] = first;
    m_look.zoneColors[1] = second;
    m_look.zoneColors[2] = third;
}

void CKVRChartRoundMeter::SetBandLimits(float first, float second, float third, float fourth) {
    m_look.bandLimits[0] = first;
    m_look.bandLimits[1] = second;
    m_look.bandLimits[2] = third;
    m_look.bandLimits[3] = fourth;
}

void CKVRChartRoundMeter::SetTooltip(const QString& text) {
    m_tooltipText = text;
    attachTooltip();
}

void CKVRChartRoundMeter::attachTooltip() {
    CRect plot;
    GetPlotRect(&plot);
    // Removing the tool first lets this run again after a new text or a new size without leaving a
    // second tool under the same id.
    m_tooltip.DelTool(this, kTooltipId);
    m_tooltip.AddTool(this, m_tooltipText, &plot, kTooltipId);
}

// --- values ---

void CKVRChartRoundMeter::SetValue(float value, BOOL redraw) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_noValue = false;
    // Zero, negative values and NaN fail the comparison and become 0.01. There is no upper limit
    // here: 1.2 is stored as 1.2.
    m_value.SetTarget(value > 0.0f ? value : kLeastValue);
    if (redraw) {
        // Five seconds leave 0.8^150 of the distance, far below the snap limit, so the Render
        // below ends exactly on the target.
        RewindAnimationClock(kJumpMs);
        Render();
    }
}

void CKVRChartRoundMeter::ClearValue(BOOL redraw) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_noValue = true;
    // Zero goes in directly, past the 1 % floor of SetValue, so a cleared meter can run down to
    // empty.
    m_value.SetTarget(0.0f);
    m_secondValue = 0.0f;
    if (redraw) {
        RewindAnimationClock(kJumpMs);
        Render();
    }
}

void CKVRChartRoundMeter::SetSecondValue(float value, BOOL redraw) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_secondValue = value;
    if (redraw) {
        RewindAnimationClock(kJumpMs);
        Render();
    }
}

float CKVRChartRoundMeter::GetCurrentValue() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_value.GetCurrent();
}

float CKVRChartRoundMeter::GetTargetValue() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_value.GetTarget();
}

bool CKVRChartRoundMeter::HasValue() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return !m_noValue;
}

// --- drawing ---

void CKVRChartRoundMeter::Render() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The step must read the clock before the restart below; the other way round the elapsed time
    // would be about zero and the value would hardly move.
    m_value.StepSnap(SecondsSinceAnimationClock(), kAnimationRate, kSnapDistance);
    RestartAnimationClock();
    CKVRVariantChart::Render();
}

void CKVRChartRoundMeter::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The plot is added to the area the caller already has, and this happens even without
    // graphics, so a caller can ask for the area alone.
    if (dirty)
        dirty->UnionRect(*dirty, plot);
    if (!g)
        return;
    g->SetPageUnit(UnitPixel);
    // Works on a copy, so the stored looks stay free of values that belong to a single frame.
    RoundMeterLook look = m_look;
    look.plot = plot;
    look.current = m_value.GetCurrent();
    look.target = m_value.GetTarget();
    look.noValue = m_noValue;
    look.secondValue = m_secondValue;
    look.axisColor = m_axisColor;
    look.secondColor = m_secondColor;
    look.marginLeft = m_marginLeft;
    look.marginTop = m_marginTop;
    drawFace(g, look);
}

void CKVRChartRoundMeter::drawFace(Graphics* g, const RoundMeterLook& look) {
    switch (m_faceStyle) {
    case kDialFace:
        DrawDialFace(g, look);
        return;
    case kNeedleFace:
        DrawNeedleFace(g, look);
        return;
    case kBandFace:
        DrawValueFace(g, look, true);
        return;
    case kValueFace:
        DrawValueFace(g, look, false);
        return;
    case kShadowBandFace:
        DrawShadowBandFace(g, look, nullptr);
        return;
    case kZoneFace:
        // Calls the CKVRChart version by name, which bypasses this class's own DrawFrame. The
        // callback holds look by reference and so must run before this call returns.
        DrawShadowBandFace(g, look, [this, &look](Graphics* graphics) {
            CKVRChart::DrawFrame(graphics, look.plot, m_dirty);
        });
        return;
    // kRingFace has no case of its own and lands here, as does any number outside the enum.
    default:
        if (m_frameStyle == 1)
            DrawArcFace(g, look);
        else
            DrawRingFace(g, look);
        return;
    }
}

void CKVRChartRoundMeter::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    DrawFrameOverPlot(g, plot, dirty, true);
}

// Styles 1 and 5: the second colour; 4: white; 6: the second colour under
// the cream gradient; any other: the cream gradient.
void CKVRChartRoundMeter::DrawPlotBackground(Graphics* g, const CRect& plot) {
    const int style = m_frameStyle;
    // Style 6 passes this test and also reaches the gradient below. This fill has to come first,
    // or it would cover the gradient.
    if (style == 1 || style == 5 || style == 6)
        FillPlotBackground(g, plot, 1, m_secondColor, true);
    if (style == 4)
        FillPlotBackground(g, plot, 4, m_secondColor, true);
    else if (style != 1 && style != 5)
        FillPlotBackground(g, plot, 3, m_secondColor, true);
}

// --- window ---

int CKVRChartRoundMeter::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_value.Set(0.0f, 1.0f);
    // Starts the clock at creation, so the first Render counts only the time since then.
    RestartAnimationClock();
    return 0;
}

void CKVRChartRoundMeter::OnDestroy() {
    CKVRVariantChart::OnDestroy();
    KillTimer(kFrameTimer);
}

void CKVRChartRoundMeter::OnSize(UINT type, int cx, int cy) {
    CKVRVariantChart::OnSize(type, cx, cy);
    // A size message can arrive while the window is still being created, before the tooltip
    // exists. Later ones move the tool to the new plot rectangle.
    if (m_tooltip.IsCreated())
        attachTooltip();
}

void CKVRChartRoundMeter::OnLButtonUp(UINT flags, CPoint point) {
    // The header can live on the stack because SendMessage returns only after the parent has
    // handled it.
    NMHDR header{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), NM_CLICK};
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(&header));
    CKVRVariantChart::OnLButtonUp(flags, point);
}
