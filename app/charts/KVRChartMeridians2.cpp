// The meridian chart window: values and slots, the record, the frame, the
// info button and the choice of view.
#include "app/charts/KVRChartMeridians2.h"

#include "app/charts/DiagramPlotFills.h"

#include "KVRSDK/Charts/PlotBackground.h"
#include "KVRSDK/ColorMath.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/EventLog.h"
#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

using namespace Gdiplus;

namespace {

// Turns a record's RR intervals into an index and two parts for twelve slots and draws them as a
// clock or as cards. SetRecord resets the arrays to -1, lets ComputeValues fill them and calls
// Render; DrawContent then picks the view. The sign of the first index is the shared flag: below
// zero means no values and forces the cards. The info button runs beside this: made in OnCreate,
// placed in OnSize, answered in OnNotify.
bool exists(const std::unique_ptr<CKVRToggle>& toggle) {
    return toggle && toggle->GetSafeHwnd();
}

} // namespace

CKVRChartMeridians2::CKVRChartMeridians2()
    : CKVRVariantChart(
          {RenderVariant::Own, FrameVariant::Own, TimerVariant::ContinuousAnimation, DataSwitch::Base}),
      m_infoToggle(std::make_unique<CKVRToggle>()) {
    // The members start at 0, which showsCards would take for real values; -1 makes a new chart
    // open with the cards.
    clearValues();
}

CKVRChartMeridians2::~CKVRChartMeridians2() {
    // Destroying the window in this destructor body lets OnDestroy still run as this class's
    // override, while m_infoToggle is alive. In the base destructor the call would no longer reach
    // it.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CKVRChartMeridians2::clearValues() {
    m_index.fill(-1.0f);
    m_partA.fill(-1.0f);
    m_partB.fill(-1.0f);
    m_recordMinute = 0.0f;
}

int CKVRChartMeridians2::SlotOfLevel(int level) {
    // Rotates the twelve levels by two: level 2 goes to slot 0, level 11 to slot 9, and levels 0
    // and 1 wrap to slots 10 and 11. No two levels share a slot.
    return level < 2 ? level + 10 : level - 2;
}

int CKVRChartMeridians2::RecordSlot(float minuteOfDay) {
    // Slot 0 spans midnight, from 23:00 (minute 1380) to 01:00 (minute 60), so it is tested apart.
    // Otherwise minute 179 gives 1 + 0 = 1, minute 180 gives 2 and minute 1379 gives 11.
    if (minuteOfDay < 60.0f || minuteOfDay >= 1380.0f)
        return 0;
    return 1 + static_cast<int>((minuteOfDay - 60.0f) / 120.0f);
}

void CKVRChartMeridians2::ClampValue(float* value, float high, float low) {
    if (*value > high)
        *value = high;
    if (*value < low)
        *value = low;
}

void CKVRChartMeridians2::ComputeValues(const std::vector<int>* rr, MeridianValues& index,
                                        MeridianValues& partA, MeridianValues& partB) {
    if (!rr)
        return;
    for (int level = 0; level < kSlots; ++level) {
        // A level left at -1 is raised to 1 by the clamp below. With a series present no slot
        // therefore stays negative, and -1 remains the mark of an absent series alone.
        double i = -1.0;
        double a = -1.0;
        double b = -1.0;
        // The engine leaves the three alone when it cannot compute the level.
        ComputeLevelIndices(*rr, level, i, a, b, nullptr, 1);
        const auto s = static_cast<size_t>(SlotOfLevel(level));
        index[s] = static_cast<float>(i);
        partA[s] = static_cast<float>(a);
        partB[s] = static_cast<float>(b);
        ClampValue(&index[s], 100.0f, 1.0f);
        ClampValue(&partA[s], 100.0f, 1.0f);
        ClampValue(&partB[s], 100.0f, 1.0f);
    }
}

void CKVRChartMeridians2::SetRecord(const QString& recordPath, float minuteOfDay) {
    // Clearing first means a failed load shows the cards and not the previous record's values; the
    // minute then stays 0.
    clearValues();
    std::vector<int> rr;
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr)) {
        ComputeValues(&rr, m_index, m_partA, m_partB);
        m_recordMinute = minuteOfDay;
    }
    m_data = 0;
    Render();
}

// --- frame and render ---

void CKVRChartMeridians2::Render() {
    RenderWholePlotOnce();
}

void CKVRChartMeridians2::DrawFrame(Graphics* g, CRect plot, CRect dirty) {
    DrawFrameOverPlot(g, plot, dirty, false);
}

void CKVRChartMeridians2::DrawPlotBackground(Graphics* g, const CRect& plot) {
    if (m_frameStyle == 1 || m_frameStyle == 4)
        FillPlotBackground(g, plot, m_frameStyle, m_secondColor, false);
    else
        FillBluePlot(g, plot);
}

// --- info button ---

int CKVRChartMeridians2::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    // A failed creation of the button does not fail the window. The later handlers test exists()
    // before they touch it.
    if (m_infoToggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                             CRect(), this, kInfoToggleId)) {
        const Color rest = DarkenColor(8, LightenColor(245, m_accentColor));
        m_infoToggle->SetGradient(DarkenColor(33, LightenColor(225, m_accentColor)), rest, rest, FALSE);
        m_infoToggle->SetFontSize(12.0f, FontStyleRegular);
        m_infoToggle->SetText(g_languageTable.GetString(IDS_BTN_MERIDIAN_INFO), FALSE);
    }
    return 0;
}

void CKVRChartMeridians2::OnDestroy() {
    if (exists(m_infoToggle))
        m_infoToggle->DestroyWindow();
    CKVRVariantChart::OnDestroy();
}

void CKVRChartMeridians2::OnSize(UINT type, int cx, int cy) {
    // A zero size keeps the canvas and the button as they are.
    if (cx == 0 || cy == 0)
        return;
    CKVRVariantChart::OnSize(type, cx, cy);
    if (!exists(m_infoToggle))
        return;
    // The button fits the top margin with 3 pixels above and below, and its right end meets the
    // plot's right edge. With cx 600, right margin 10 and top margin 30, side is 24, x is 554 and
    // the width is 36; a mode toggle moves x to 530.
    const float side = static_cast<float>(m_marginTop) - 6.0f;
    float x = static_cast<float>(cx - m_marginRight) - 1.5f * side;
    if (exists(m_modeToggle))
        x -= side;
    m_infoToggle->SetWindowPos(nullptr, static_cast<int>(x), 3, static_cast<int>(1.5f * side),
                               static_cast<int>(side), SWP_NOZORDER | SWP_NOREDRAW);
}

BOOL CKVRChartMeridians2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK && header->idFrom == kInfoToggleId) {
        openHelpDocument();
        if (result)
            *result = 0;
        return TRUE;
    }
    return CKVRVariantChart::OnNotify(wParam, lParam, result);
}

void CKVRChartMeridians2::openHelpDocument() {
    const QString link = g_languageTable.GetString(IDS_HELP_LM_MERIDIANS);
    if (OpenHelpLink(link, g_programFolder, m_helpLauncher) == HelpAction::Refused)
        KVR_LOG_EVENT(
            QStringLiteral("The meridian help document %s lies outside the program folder; not opened"),
            link);
}

// --- views ---

void CKVRChartMeridians2::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    g->SetPageUnit(UnitPixel);
    if (showsCards()) {
        paintCards(g, plot);
    } else {
        // The content only borrows pointers to the members, so the names and values must not
        // change until the view is drawn.
        const MeridianClockContent content{&m_names,
                                           &m_index,
                                           &m_partA,
                                           &m_partB,
                                           RecordSlot(m_recordMinute),
                                           static_cast<float>(GetUIScale())};
        DrawMeridianClockView(g, RectF(plot.left, plot.top, plot.Width(), plot.Height()), content,
                              ClockLook());
    }
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}
