/*
 * Provides the common frame of the pages: a row of buttons above two columns of charts, each
 * column showing one examination. The two positions are globals shared by the pages built on this
 * class, so a page reloads both whenever it becomes active. Clicks arrive in OnNotify and go on to
 * StepColumn or MenuForColumn, which may move a position and then update the column. UpdateColumn
 * reads the position, sets the date text and button colour, and hands the record path to the
 * charts.
 */
#include "app/pages/TamberPage.h"

#include "app/ExaminationDate.h"

#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/HelpLink.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/win/CommonControls.h"
#include "platform/win/Cursors.h"

namespace {
// Button colour of a column without an examination, or with a record whose summary cannot be read.
const Gdiplus::Color kNoLevel(227, 245, 252);
constexpr int kHeader = 61;
constexpr int kSide = 11;
constexpr int kGap = 3;
} // namespace

CTamberPage::CTamberPage() : CPropertyPage(kTemplateId, kTemplateUnits) {}

CTamberPage::~CTamberPage() = default;

BOOL CTamberPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    struct Button {
        CKVRToggle* toggle;
        UINT id;
    };
    const Button buttons[] = {{&m_btnDate1, kDate1}, {&m_btnNext1, kNext1}, {&m_btnPrev1, kPrev1},
                              {&m_btnDate2, kDate2}, {&m_btnNext2, kNext2}, {&m_btnPrev2, kPrev2},
                              {&m_btnHelp, kHelp},   {&m_btnPrint, kPrint}};
    // The rectangles are empty here; RecalcLayout gives the buttons their places when the page is
    // sized.
    for (const Button& b : buttons)
        b.toggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(),
                         this, b.id);
    for (CKVRToggle* t : {&m_btnDate1, &m_btnNext1, &m_btnPrev1, &m_btnDate2, &m_btnNext2, &m_btnPrev2})
        t->SetColor(kNoLevel, FALSE);
    m_btnNext1.SetImages(431, 1025, FALSE);
    m_btnNext2.SetImages(431, 1025, FALSE);
    m_btnPrev1.SetImages(432, 1026, FALSE);
    m_btnPrev2.SetImages(432, 1026, FALSE);
    m_btnHelp.SetImages(430, 1022, FALSE);
    m_btnPrint.SetImages(835, 1021, FALSE);
    for (CKVRToggle* t : {&m_btnHelp, &m_btnPrint})
        t->SetGradient2(Gdiplus::Color(254, 254, 250), Gdiplus::Color(255, 255, 224), FALSE);
    m_tooltip.Create(this, TTS_ALWAYSTIP);
    m_tooltip.AddTool(&m_btnHelp, g_languageTable.GetString(IDS_TT_BTN_HELP));
    m_tooltip.AddTool(&m_btnPrint, g_languageTable.GetString(IDS_TT_BTN_PRINT));
    m_tooltip.Activate(TRUE);
    return TRUE;
}

BOOL CTamberPage::PreTranslateMessage(MSG* msg) {
    // The tooltip learns of mouse movement only from relayed messages, so it gets them before the
    // base class handles them.
    m_tooltip.RelayEvent(msg);
    return CPropertyPage::PreTranslateMessage(msg);
}

// The sheet has placed the page below its tab row already.
BOOL CTamberPage::OnSetActive() {
    g_clickSound.Play();
    // Another page may have moved the shared positions since this one was last shown.
    RefreshAll();
    return TRUE;
}

void CTamberPage::RefreshAll() {
    UpdateExamination1();
    UpdateExamination2();
}

// --- layout ---

void CTamberPage::OnSize(UINT type, int cx, int cy) {
    CPropertyPage::OnSize(type, cx, cy);
    if (GetSafeHwnd())
        RecalcLayout();
}

void CTamberPage::RecalcLayout() {
    CRect client;
    GetClientRect(&client);
    const double w = client.Width(), h = client.Height();
    // Half the width without the 11 pixels at each side: a width of 1022 gives 500, so the left
    // buttons span 10 to 508 and the right ones 512 to 1011.
    const double m = (w - 22) / 2;
    const auto place = [](CWnd* window, double l, double t, double r, double b, BOOL repaint) {
        // Charts that are null or have no window yet are passed over, so callers need not check.
        if (window && window->GetSafeHwnd())
            window->MoveWindow(
                CRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)),
                repaint);
    };
    place(&m_btnHelp, w - 50, 2, w - 10, 28, FALSE);
    place(&m_btnPrint, w - 90, 2, w - 50, 28, FALSE);
    place(&m_btnNext1, 10, 34, 58, 56, TRUE);
    place(&m_btnDate1, 58, 34, m - 40, 56, TRUE);
    place(&m_btnPrev1, m - 40, 34, m + 8, 56, TRUE);
    place(&m_btnNext2, m + 12, 34, m + 60, 56, TRUE);
    place(&m_btnDate2, m + 60, 34, w - 59, 56, TRUE);
    place(&m_btnPrev2, w - 59, 34, w - 11, 56, TRUE);
    // The charts begin at 64, clear of the buttons, which end at 56.
    const double top = kHeader + kGap, margin = kSide + kGap;
    const double colW = (w - 2 * margin - kGap) / 2;
    const double rowH = (h - top - margin - kGap) * m_fSplitRatio;
    // Only with both lower charts present is the height split by m_fSplitRatio; otherwise A and B
    // take the full height.
    if (m_pChartC && m_pChartD) {
        place(m_pChartA, margin, top, margin + colW, top + rowH, FALSE);
        place(m_pChartB, margin + kGap + colW, top, w - margin, top + rowH, FALSE);
        place(m_pChartC, margin, top + kGap + rowH, margin + colW, h - margin, FALSE);
        place(m_pChartD, margin + kGap + colW, top + kGap + rowH, w - margin, h - margin, FALSE);
    } else {
        place(m_pChartA, margin, top, margin + colW, h - margin, FALSE);
        place(m_pChartB, margin + kGap + colW, top, w - margin, h - margin, FALSE);
    }
}

// --- the two columns ---

CTamberPage::Column CTamberPage::ColumnOf(int column) {
    // The bundle holds pointers, so a write through position changes the shared global. Any number
    // other than 1 means the second column.
    if (column == 1)
        return {&g_posExamination1, &m_btnDate1, &m_btnNext1, &m_btnPrev1, m_pChartA, m_pChartC};
    return {&g_posExamination2, &m_btnDate2, &m_btnNext2, &m_btnPrev2, m_pChartB, m_pChartD};
}

void CTamberPage::ColourColumn(int column, const Gdiplus::Color& colour) {
    m_columnColour[column == 1 ? 0 : 1] = colour;
    const Column c = ColumnOf(column);
    for (CKVRToggle* t : {c.date, c.next, c.prev})
        if (t->GetSafeHwnd())
            t->SetColor(colour, TRUE);
}

Gdiplus::Color CTamberPage::LevelColor(double level) {
    if (level < 0)
        return kNoLevel;
    // Each bound belongs to the lower band: 33 is still reddish, 33.5 and 66 are yellowish, and
    // above 66 it turns greenish.
    if (level <= 33)
        return Gdiplus::Color(252, 227, 227);
    if (level <= 66)
        return Gdiplus::Color(252, 252, 227);
    return Gdiplus::Color(227, 252, 227);
}

double CTamberPage::RecordLevel(const QString& recordPath) const {
    KVR_SUMMARY summary;
    // The -1 of a failed read is what LevelColor turns into kNoLevel.
    if (!GetRecordSummary(recordPath.toStdString(), &summary))
        return -1;
    return summary.totalScore;
}

void CTamberPage::UpdateColumn(int column) {
    CWaitCursor wait;
    const Column c = ColumnOf(column);
    // An empty position clears the column: no date, the neutral colour and an empty record path
    // for the charts.
    if (c.position->IsNull()) {
        if (c.date->GetSafeHwnd())
            c.date->SetText(QString(), FALSE);
        ColourColumn(column, kNoLevel);
        LoadExamination(QString(), c.top, c.bottom, 0.0f);
        return;
    }
    const CExaminationItem* entry = c.position->Item();
    // A position that yields no entry leaves the column showing what it had.
    if (!entry)
        return;
    if (c.date->GetSafeHwnd())
        c.date->SetText(FormatExaminationDate(entry->date, FALSE), FALSE);
    ColourColumn(column, LevelColor(RecordLevel(entry->path)));
    // Minutes since midnight: 14:30 becomes 870.
    const float minute = static_cast<float>(entry->date.GetHour() * 60 + entry->date.GetMinute());
    LoadExamination(entry->path, c.top, c.bottom, minute);
}

void CTamberPage::UpdateExamination1() {
    UpdateColumn(1);
}

void CTamberPage::UpdateExamination2() {
    UpdateColumn(2);
}

void CTamberPage::LoadExamination(const QString& path, CKVRChart* top, CKVRChart* bottom, float minuteOfDay) {
    // Either chart may be null, as on a page with one row.
    for (CKVRChart* chart : {top, bottom})
        if (chart)
            chart->SetRecord(path, minuteOfDay);
    Invalidate(FALSE);
}

void CTamberPage::StepColumn(int column, bool older) {
    const Column c = ColumnOf(column);
    if (c.position->IsNull())
        return;
    const CExaminationPosition moved = older ? c.position->GetNext() : c.position->GetPrev();
    // At the end of the list the position stays where it is and nothing is reloaded.
    if (moved.IsNull())
        return;
    CWaitCursor wait;
    *c.position = moved;
    // The update reads the position through the global, so the move has to be stored first.
    column == 1 ? UpdateExamination1() : UpdateExamination2();
}

void CTamberPage::OnExamination1Next() {
    StepColumn(1, true);
}
void CTamberPage::OnExamination1Prev() {
    StepColumn(1, false);
}
void CTamberPage::OnExamination2Next() {
    StepColumn(2, true);
}
void CTamberPage::OnExamination2Prev() {
    StepColumn(2, false);
}

// The menu may move the column's position; after a delete (2) the other
// column follows when both showed the same examination.
void CTamberPage::MenuForColumn(int column) {
    if (!m_host)
        return;
    CExaminationPosition& mine = column == 1 ? g_posExamination1 : g_posExamination2;
    CExaminationPosition& other = column == 1 ? g_posExamination2 : g_posExamination1;
    const auto update = [this](int which) { which == 1 ? UpdateExamination1() : UpdateExamination2(); };
    // Compared before the menu runs, because the menu may move this column's position and the two
    // would then differ.
    const bool same = mine == other;
    const int result = m_host->TrackExaminationMenu(&mine);
    if (result == 2 && same) {
        // Both showed the deleted examination, so the other column takes over the neighbour that
        // was chosen for this one.
        other = mine;
        // 3 - column names the other column: 1 gives 2 and 2 gives 1.
        update(3 - column);
    }
    // Printing and sending leave the position alone, so they need no reload.
    if (result == 1 || result == 2)
        update(column);
}

void CTamberPage::OnExamination1Menu() {
    MenuForColumn(1);
}

// Without an examination 2 there is no menu for it.
void CTamberPage::OnExamination2Menu() {
    if (!g_posExamination2.IsNull())
        MenuForColumn(2);
}

void CTamberPage::OnPrintReport() {
    if (m_host)
        m_host->OnPrintReport();
}

void CTamberPage::OnHelp() {
    g_clickSound.Play();
    OpenHelpLink(m_strHelpLink, g_programFolder);
}

BOOL CTamberPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only clicks are handled here; other notifications, and clicks from unknown ids, go to the
    // base class.
    if (!header || header->code != NM_CLICK)
        return CPropertyPage::OnNotify(wParam, lParam, result);
    switch (header->idFrom) {
    case kDate1:
        OnExamination1Menu();
        break;
    case kNext1:
        OnExamination1Next();
        break;
    case kPrev1:
        OnExamination1Prev();
        break;
    case kDate2:
        OnExamination2Menu();
        break;
    case kNext2:
        OnExamination2Next();
        break;
    case kPrev2:
        OnExamination2Prev();
        break;
    case kHelp:
        OnHelp();
        break;
    case kPrint:
        OnPrintReport();
        break;
    default:
        return CPropertyPage::OnNotify(wParam, lParam, result);
    }
    *result = 0;
    return TRUE;
}

void CTamberPage::OnDestroy() {
    CPropertyPage::OnDestroy();
    // The toggles are members of the page, so only their windows are destroyed here; the objects
    // live until the destructor.
    for (CKVRToggle* t : {&m_btnDate1, &m_btnNext1, &m_btnPrev1, &m_btnDate2, &m_btnNext2, &m_btnPrev2,
                          &m_btnHelp, &m_btnPrint})
        if (t->GetSafeHwnd())
            t->DestroyWindow();
}

BOOL CTamberPage::OnEraseBkgnd(CDC*) {
    // TRUE reports the background as already erased, so it is not filled before painting, which
    // would flicker.
    return TRUE;
}
