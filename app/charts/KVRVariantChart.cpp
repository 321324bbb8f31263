/*
 * Runs a chart's render, frame, timer and data operations by switching on the four variants fixed
 * at construction, and hands the remaining cases to the chart base. A data change stores the new
 * word, then either renders at once or arms timer 2 for a later tick. The dirty rectangle links
 * the steps: a pass widens it by the plot, and the shared frame paints the plot background only if
 * it covers the whole plot. The lock is recursive, so a helper may take it again inside a caller
 * that already holds it.
 */
#include "app/charts/KVRVariantChart.h"

#include "app/charts/DiagramPlotFills.h"

#include "KVRSDK/Charts/PlotBackground.h"
#include "platform/win/TimerService.h"

#include <mutex>

using namespace Gdiplus;

namespace {

// The chart lock when `locked`, nothing otherwise.
std::unique_lock<std::recursive_mutex> lockIf(std::recursive_mutex& lock, bool locked) {
    // The deferred guard is tied to the mutex but does not own it, so its destructor unlocks
    // nothing.
    return locked ? std::unique_lock<std::recursive_mutex>(lock)
                  : std::unique_lock<std::recursive_mutex>(lock, std::defer_lock);
}

} // namespace

CKVRVariantChart::CKVRVariantChart(const Variants& variants) : m_variants(variants) {
    m_animationClock = GetTickCount();
}

CRect CKVRVariantChart::GetDirtyRect() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_dirty;
}

// --- render ---

void CKVRVariantChart::Render() {
    switch (m_variants.render) {
    case RenderVariant::PlotDirty:
        plotDirtyRender(false);
        return;
    case RenderVariant::LockedPlotDirty:
        plotDirtyRender(true);
        return;
    case RenderVariant::Own:
        break;
    }
    CKVRChart::Render();
}

// With `locked` false, the lock is held only inside MarkPlotDirty and the base pass starts without
// it. With `locked` true, MarkPlotDirty takes the lock a second time, which works only because the
// mutex is recursive.
void CKVRVariantChart::plotDirtyRender(bool locked) {
    const auto guard = lockIf(m_lock, locked);
    MarkPlotDirty();
    CKVRChart::Render();
}

// Every pass repaints the whole plot anyway, so the region the pass reports
// back is invalidated and then forgotten.
void CKVRVariantChart::RenderWholePlotOnce() {
    // Taken here as well as in plotDirtyRender so that the pass and the clearing below form one
    // step; otherwise another thread could add a dirty area in between and lose it.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    plotDirtyRender(true);
    m_dirty.SetRectEmpty();
}

void CKVRVariantChart::MarkPlotDirty() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CRect plot;
    GetPlotRect(&plot);
    // A union, not an assignment: an area already waiting outside the plot stays dirty.
    m_dirty.UnionRect(m_dirty, plot);
}

// --- frame ---

void CKVRVariantChart::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    switch (m_variants.frame) {
    case FrameVariant::CreamPlot:
    case FrameVariant::UnlockedBluePlot:
        DrawFrameOverPlot(g, plot, dirty, false);
        return;
    case FrameVariant::BluePlot:
    case FrameVariant::FlatBluePlot:
        DrawFrameOverPlot(g, plot, dirty, true);
        return;
    case FrameVariant::Own:
    case FrameVariant::Base:
        break;
    }
    CKVRChart::DrawFrame(g, plot, dirty);
}

void CKVRVariantChart::DrawFrameOverPlot(Graphics* g, const CRect& plot, const CRect& dirty, bool locked) {
    const auto guard = lockIf(m_lock, locked);
    if (!g || dirty.IsRectEmpty())
        return;
    // For a plot of (10,10)-(110,60), a dirty rectangle of (0,0)-(120,70) intersects to the plot
    // itself and the background is painted; one of (10,10)-(60,60) covers only half, so the
    // background is left alone. The emptiness test comes first because an empty plot could equal
    // an empty intersection.
    CRect covered;
    covered.IntersectRect(plot, dirty);
    if (!covered.IsRectEmpty() && covered == plot)
        DrawPlotBackground(g, plot);
    // The base frame follows the background, which would otherwise paint over it.
    CKVRChart::DrawFrame(g, plot, dirty);
}

void CKVRVariantChart::DrawPlotBackground(Graphics* g, const CRect& plot) {
    switch (m_variants.frame) {
    case FrameVariant::CreamPlot:
        FillPlotBackground(g, plot, m_frameStyle, m_secondColor, true);
        return;
    case FrameVariant::BluePlot:
    case FrameVariant::UnlockedBluePlot:
        FillBluePlot(g, plot);
        return;
    case FrameVariant::FlatBluePlot:
        FillFlatBluePlot(g, plot);
        return;
    case FrameVariant::Own:
    case FrameVariant::Base:
        return;
    }
}

// --- data switches ---

void CKVRVariantChart::SetData(int value) {
    switch (m_variants.data) {
    case DataSwitch::Animated:
        animatedDataSwitch(value);
        return;
    case DataSwitch::Immediate:
        m_data = value;
        Render();
        return;
    case DataSwitch::Deferred:
        deferredDataSwitch(value);
        return;
    case DataSwitch::Questionnaire:
        questionnaireDataSwitch(value);
        return;
    case DataSwitch::Base:
    case DataSwitch::Own:
        break;
    }
    CKVRChart::SetData(value);
}

void CKVRVariantChart::animatedDataSwitch(int value) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The pending tick is cancelled before the word changes. Only a word of 0 arms the timer
    // again, so any other word gets this one render and no further ticks from here.
    KillTimer(kFrameTimer);
    m_data = value;
    RestartAnimationClock();
    Render();
    if (value == 0)
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

// Killing and re-arming the timer restarts the wait, so several changes in quick succession end in
// one tick that sees the last value.
void CKVRVariantChart::deferredDataSwitch(int value) {
    KillTimer(kFrameTimer);
    m_data = value;
    SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
}

void CKVRVariantChart::questionnaireDataSwitch(int value) {
    m_data = value;
    for (int i = 0; i < QuestItemCount(); ++i) {
        const KVRQuestItemView* item = QuestItemAt(i);
        CWnd* control = item ? item->AnswerWindow() : nullptr;
        // Headings have no control, and a control may exist before its window does; both are
        // passed over.
        if (control && control->GetSafeHwnd())
            control->ShowWindow(value != 0 ? SW_HIDE : SW_SHOW);
    }
    CRect plot;
    GetPlotRect(&plot);
    // The answer controls cover part of the plot, so showing or hiding them calls for a repaint of
    // all of it.
    SetDirtyRect(plot);
    Render();
}

// --- timers ---

void CKVRVariantChart::OnTimer(UINT_PTR id) {
    switch (m_variants.timer) {
    case TimerVariant::ContinuousAnimation:
        animationTimer(id, true, false);
        break;
    case TimerVariant::SingleFrame:
        animationTimer(id, false, false);
        break;
    case TimerVariant::ClockedAnimation:
        animationTimer(id, true, true);
        break;
    case TimerVariant::Questionnaire:
        questionnaireTimer(id);
        break;
    case TimerVariant::Own:
        break;
    }
    // The base sees every tick, including those a variant has already handled.
    CKVRChart::OnTimer(id);
}

// Timer 2 is killed before the render and armed again after it, so ticks
// never pile up behind a slow frame.
void CKVRVariantChart::animationTimer(UINT_PTR id, bool rearm, bool clocked) {
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        if (clocked)
            RestartAnimationClock();
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    } else if (id == kFrameTimer) {
        KillTimer(kFrameTimer);
        {
            // The inner block releases the lock before the timer is armed again. Only the clocked
            // variant holds the lock across the render.
            const auto guard = lockIf(m_lock, clocked);
            Render();
        }
        if (rearm)
            SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    }
}

// Each timer is killed on its first tick, so each acts once per arming; timer 1 does nothing more
// here.
void CKVRVariantChart::questionnaireTimer(UINT_PTR id) {
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
    } else if (id == kFrameTimer) {
        KillTimer(kFrameTimer);
        repaintPlotOnce();
    } else if (id == kQuestCheckTimer) {
        KillTimer(kQuestCheckTimer);
        checkAnswers();
    }
}

void CKVRVariantChart::repaintPlotOnce() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Without a visible window or a canvas nothing is drawn, and the stored dirty rectangle stays
    // as it was.
    if (!IsWindowVisible() || !m_canvas)
        return;
    CRect plot;
    GetPlotRect(&plot);
    m_dirty.UnionRect(m_dirty, plot);
    Graphics g(m_canvas.get());
    DrawFrame(&g, plot, m_dirty);
    // DrawContent receives a pointer to a copy, so whatever it writes there cannot change the area
    // invalidated below.
    CRect painted = m_dirty;
    DrawContent(&g, plot, &painted);
    InvalidateRect(&m_dirty, FALSE);
}

// Rows 1-3 go into the first word and rows 5-7 into the second, one byte
// each, the first row highest; headings never count. The parent hears only
// of a block whose every question is answered.
void CKVRVariantChart::checkAnswers() {
    DWORD first = 0;
    DWORD second = 0;
    bool complete = true;
    for (int i = 0; i < QuestItemCount(); ++i) {
        const KVRQuestItemView* item = QuestItemAt(i);
        // A missing row is skipped like a heading and does not make the block incomplete.
        if (!item || i % 4 == 0)
            continue;
        const BYTE answer = item->Answer();
        if (answer == 0) {
            complete = false;
            continue;
        }
        DWORD& word = i < 4 ? first : second;
        // The shift follows each answer, so answers 1, 2, 3 give 0x100, 0x10200 and 0x01020300,
        // with the low byte left 0. A word has room for three answers; a fourth would push the
        // first out of its 32 bits, which limits the block to rows 0-7.
        word = (word | answer) << 8;
    }
    CWnd* parent = GetParent();
    if (complete && parent)
        parent->SendMessage(KVR_MSG_QUEST_ANSWER, first, second);
}

// --- animation clock ---

float CKVRVariantChart::SecondsSinceAnimationClock() const {
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x00000100 it
    // gives 512 ms, returned as 0.512.
    const DWORD elapsed = GetTickCount() - m_animationClock;
    return static_cast<float>(elapsed) / 1000.0f;
}

void CKVRVariantChart::RestartAnimationClock() {
    m_animationClock = GetTickCount();
}

void CKVRVariantChart::RewindAnimationClock(DWORD ms) {
    m_animationClock = GetTickCount() - ms;
}
