// The page base: the layout of its buttons and charts for two widths and
// both grids, what the charts are handed while the columns step through the
// examinations, the column colours by level, the examination menu's results
// through a fake left pane, and a picture of a page.
#include "app/pages/TamberPage.h"

#include "KVRSDK/Charts/KVRChart.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct Call {
    QString path;
    float minute;
    bool operator==(const Call&) const = default;
};

// Only notes what it is handed; no record is loaded, so made-up paths will do.
class RecordingChart : public CKVRChart {
public:
    std::vector<Call> calls;
    void SetRecord(const QString& path, float minuteOfDay) override { calls.push_back({path, minuteOfDay}); }
};

// Plays the left pane. The test sets answer as the menu's result: 0 for nothing, 1 for chosen, 2
// for deleted and 3 for printed.
class FakeHost : public IPageHost {
public:
    CExaminationList list;
    int answer = 0;
    int menus = 0;
    // Where the menu moves the position when it answers 1 or 2.
    int moveTo = -1;
    CExaminationList& Examinations() override { return list; }
    // moveTo is an index into list and must be below its size; -1 leaves the caller's position
    // alone.
    int TrackExaminationMenu(CExaminationPosition* position) override {
        ++menus;
        if (moveTo >= 0)
            *position = CExaminationPosition(list, std::next(list.begin(), moveTo));
        return answer;
    }
    void OnPrintReport() override {}
};

class TestPage : public CTamberPage {
public:
    std::map<QString, double> levels;
    // A path without a preset level goes on to the real method, which lets the colour test also
    // cover a record that cannot be read.
    double RecordLevel(const QString& path) const override {
        const auto it = levels.find(path);
        return it == levels.end() ? CTamberPage::RecordLevel(path) : it->second;
    }
    using CTamberPage::OnInitDialog;
};

class TamberPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 1700, 1000), nullptr, 0));
        // Index 0 is the newest: 3 January at 12:00, then 2 January at 12:10 and 1 January at
        // 12:20. Stepping to an older record thus raises the minute of day, 720, 730, 740, which
        // tells the records apart.
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_unique<CExaminationItem>();
            item->path = QStringLiteral("/p/Ann/2024010%1120%100.ecg").arg(3 - i);
            item->date = COleDateTime(2024, 1, 3 - i, 12, 10 * i, 0);
            host.list.push_back(std::move(item));
        }
        page.SetHost(&host);
        ASSERT_TRUE(page.CreatePage(&parent));
        page.OnInitDialog();
        page.ShowWindow(SW_SHOW);
        // All four charts become children of the page, but only A and B are attached below; a test
        // that needs C or D attaches it itself.
        for (RecordingChart* chart : {&a, &b, &c, &d})
            ASSERT_TRUE(chart->Create(QString(), QString(), WS_CHILD | WS_VISIBLE, CRect(), &page, 0));
        page.m_pChartA = &a;
        page.m_pChartB = &b;
        // The positions are globals that outlive the fixture. They are cleared here against
        // leftovers, and again in TearDown so that none still refers to host.list once it is
        // destroyed.
        g_posExamination1 = g_posExamination2 = CExaminationPosition();
    }
    void TearDown() override { g_posExamination1 = g_posExamination2 = CExaminationPosition(); }

    CRect RectOf(CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        page.ScreenToClient(&r);
        return r;
    }
    void Size(int width, int height) { page.MoveWindow(0, 0, width, height); }
    // Sends the page the notification of a clicked button and returns when it has been handled, so
    // the effects can be checked on the next line.
    void Click(UINT id) {
        NMHDR header{page.GetDlgItem(static_cast<int>(id))->GetSafeHwnd(), id, NM_CLICK};
        page.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }
    QString PathAt(int index) { return (*std::next(host.list.begin(), index))->path; }

    CWnd parent;
    FakeHost host;
    TestPage page;
    RecordingChart a, b, c, d;
};

// The arrows stay 48 wide and the dates take up the rest. Fractions are cut off: at width 1001, M
// + 8 = 497.5 gives 497, so date 1 keeps its 391 pixels and date 2 gets the extra one, 549 to 942.
TEST_F(TamberPageTest, ButtonsSitInTheHeaderAndTheColumnRows) {
    struct Case {
        int width;
        UINT id;
        CRect rect;
    };
    // M = (W - 22) / 2: 489 for 1000, 489.5 for 1001.
    const Case cases[] = {
        {1000, CTamberPage::kHelp, {950, 2, 990, 28}},   {1000, CTamberPage::kPrint, {910, 2, 950, 28}},
        {1000, CTamberPage::kNext1, {10, 34, 58, 56}},   {1000, CTamberPage::kDate1, {58, 34, 449, 56}},
        {1000, CTamberPage::kPrev1, {449, 34, 497, 56}}, {1000, CTamberPage::kNext2, {501, 34, 549, 56}},
        {1000, CTamberPage::kDate2, {549, 34, 941, 56}}, {1000, CTamberPage::kPrev2, {941, 34, 989, 56}},
        {1001, CTamberPage::kDate1, {58, 34, 449, 56}},  {1001, CTamberPage::kPrev1, {449, 34, 497, 56}},
        {1001, CTamberPage::kNext2, {501, 34, 549, 56}}, {1001, CTamberPage::kDate2, {549, 34, 942, 56}},
        {1001, CTamberPage::kPrev2, {942, 34, 990, 56}}, {1001, CTamberPage::kHelp, {951, 2, 991, 28}},
    };
    for (const Case& k : cases) {
        Size(k.width, 700);
        EXPECT_EQ(RectOf(*page.GetDlgItem(static_cast<int>(k.id))), k.rect) << k.width << " id " << k.id;
    }
}

TEST_F(TamberPageTest, ChartsFillOneRowOrATwoByTwoGrid) {
    Size(1000, 700);
    // colW = 484.5; one row down to H - 14.
    EXPECT_EQ(RectOf(a), CRect(14, 64, 498, 686));
    // 14 + 484.5 is cut to 498, and the second column, 3 further on at 501.5, starts at 501. It
    // ends at 986, which makes B one pixel wider than A.
    EXPECT_EQ(RectOf(b), CRect(501, 64, 986, 686));
    // With C but no D: one row, C left where it is.
    c.MoveWindow(1, 2, 30, 40);
    page.m_pChartC = &c;
    Size(1000, 650);
    EXPECT_EQ(RectOf(a), CRect(14, 64, 498, 636));
    EXPECT_EQ(RectOf(c), CRect(1, 2, 31, 42));
    page.m_pChartD = &d;
    Size(1000, 701);
    // rowH = (701 - 81) / 2 = 310.
    EXPECT_EQ(RectOf(a), CRect(14, 64, 498, 374));
    EXPECT_EQ(RectOf(b), CRect(501, 64, 986, 374));
    // The 81 is made up of 64 above, 14 below and 3 between the rows, so the second row starts at
    // 374 + 3 and ends at 377 + 310 = 687.
    EXPECT_EQ(RectOf(c), CRect(14, 377, 498, 687));
    EXPECT_EQ(RectOf(d), CRect(501, 377, 986, 687));
}

TEST_F(TamberPageTest, ColumnsHandTheirRecordsToTheChartsAndStepWithoutWrap) {
    page.m_pChartC = &c;
    page.RefreshAll();
    EXPECT_EQ(a.calls, (std::vector<Call>{{QString(), 0.0f}}));
    // C belongs to column 1 like A, so both are handed the same record.
    EXPECT_EQ(c.calls, a.calls);
    EXPECT_EQ(b.calls, (std::vector<Call>{{QString(), 0.0f}}));
    // Without positions the arrows do nothing.
    for (UINT id : {CTamberPage::kNext1, CTamberPage::kPrev1, CTamberPage::kNext2, CTamberPage::kPrev2})
        Click(id);
    EXPECT_EQ(a.calls.size() + b.calls.size(), 2u);

    SetExaminationsForPatient(host.list);
    page.RefreshAll();
    EXPECT_EQ(a.calls.back(), (Call{PathAt(0), 12 * 60.0f}));
    EXPECT_EQ(b.calls.back(), (Call{PathAt(0), 12 * 60.0f}));
    // The right arrow of a column at the newest record does nothing.
    const size_t before = a.calls.size();
    Click(CTamberPage::kPrev1);
    EXPECT_EQ(a.calls.size(), before);
    // Next goes to older records and Prev to newer ones; two steps reach index 2, taken at 12:20,
    // which is minute 740.
    Click(CTamberPage::kNext1);
    Click(CTamberPage::kNext1);
    EXPECT_EQ(a.calls.back(), (Call{PathAt(2), 12 * 60.0f + 20}));
    Click(CTamberPage::kNext1); // the oldest: no wrap
    EXPECT_EQ(a.calls.size(), before + 2);
    EXPECT_EQ(g_posExamination1.Item()->path, PathAt(2));
    // Column 2 was not touched.
    EXPECT_EQ(g_posExamination2.Item()->path, PathAt(0));
    Click(CTamberPage::kPrev2);
    EXPECT_EQ(b.calls.back(), (Call{PathAt(0), 12 * 60.0f}));
}

TEST_F(TamberPageTest, ColumnColourFollowsTheRecordLevel) {
    struct Case {
        double level;
        Gdiplus::Color colour;
    };
    // A limit belongs to the range below it: 33 is still red and 66 still yellow, while 66.01 is
    // green. -1 means no level and gives the pale blue.
    for (const Case& k :
         {Case{-1, {227, 245, 252}}, Case{0, {252, 227, 227}}, Case{33, {252, 227, 227}},
          Case{66, {252, 252, 227}}, Case{66.01, {227, 252, 227}}, Case{100, {227, 252, 227}}}) {
        page.levels[PathAt(0)] = k.level;
        SetExaminationsForPatient(host.list);
        page.RefreshAll();
        EXPECT_EQ(page.ColumnColour(1).GetValue(), k.colour.GetValue()) << k.level;
        EXPECT_EQ(page.ColumnColour(2).GetValue(), k.colour.GetValue()) << k.level;
    }
    // A record whose summary cannot be read has no level.
    page.levels.clear();
    page.RefreshAll();
    EXPECT_EQ(page.ColumnColour(1).GetValue(), Gdiplus::Color(227, 245, 252).GetValue());
}

TEST_F(TamberPageTest, ExaminationMenuResults) {
    struct Case {
        const char* name;
        int column;
        bool sameAtStart;
        int answer;
        int moveTo;
        size_t updates1; // chart A calls added
        size_t updates2; // chart B calls added
        bool secondFollows;
    };
    // Choosing refreshes only the column whose menu was used. A deletion also refreshes the other
    // column and moves it along, but only if both stood on the same record: with both on record 0
    // and the menu moving to 1, both end on 1. The results for nothing and printed leave both
    // columns alone.
    const Case cases[] = {
        {"nothing", 1, true, 0, -1, 0, 0, false},
        {"chosen", 1, true, 1, 1, 1, 0, false},
        {"deleted, both equal", 1, true, 2, 1, 1, 1, true},
        {"deleted, apart", 1, false, 2, 1, 1, 0, false},
        {"printed", 1, true, 3, -1, 0, 0, false},
        {"column 2 chosen", 2, true, 1, 2, 0, 1, false},
        {"column 2 deleted, both equal", 2, true, 2, 2, 1, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetExaminationsForPatient(host.list);
        // Two steps put column 2 on the oldest record, index 2, away from both the start and the
        // target of column 1's move.
        if (!k.sameAtStart)
            g_posExamination2 = g_posExamination2.GetNext().GetNext();
        // A copy taken before the click; a reference would follow the change, and the check for an
        // unmoved column would pass regardless.
        const CExaminationPosition other = k.column == 1 ? g_posExamination2 : g_posExamination1;
        host.answer = k.answer;
        host.moveTo = k.moveTo;
        // The charts gather calls over all the passes, so only the growth is compared.
        const size_t a0 = a.calls.size(), b0 = b.calls.size();
        Click(k.column == 1 ? CTamberPage::kDate1 : CTamberPage::kDate2);
        EXPECT_EQ(a.calls.size() - a0, k.updates1);
        EXPECT_EQ(b.calls.size() - b0, k.updates2);
        const CExaminationPosition& moved = k.column == 1 ? g_posExamination1 : g_posExamination2;
        const CExaminationPosition& follower = k.column == 1 ? g_posExamination2 : g_posExamination1;
        if (k.secondFollows) {
            EXPECT_EQ(follower, moved);
        } else {
            EXPECT_EQ(follower, other);
        }
    }
    // Without an examination 2 its menu is not shown; examination 1's is.
    g_posExamination1 = g_posExamination2 = CExaminationPosition();
    host.answer = 0;
    host.moveTo = -1;
    const int menus = host.menus;
    Click(CTamberPage::kDate2);
    EXPECT_EQ(host.menus, menus);
    Click(CTamberPage::kDate1);
    EXPECT_EQ(host.menus, menus + 1);
}

TEST_F(TamberPageTest, PictureOfAPageWithTwoColouredColumns) {
    page.m_strTitle = QStringLiteral("Interval overview");
    page.levels[PathAt(0)] = 20;
    page.levels[PathAt(1)] = 80;
    SetExaminationsForPatient(host.list);
    // Column 2 steps to record 1, level 80 and so green, while column 1 stays on record 0, level
    // 20 and so red.
    g_posExamination2 = g_posExamination2.GetNext();
    Size(1000, 600);
    page.RefreshAll();
    const QImage shot = page.grab().toImage();
    shot.save("page.png");
    // x = 500 falls in the gap between chart A, which ends at 498, and chart B, which starts at
    // 501.
    EXPECT_EQ(shot.pixelColor(500, 400), QColor(Qt::white));
    // The panel's outline, smoothed over its left edge.
    EXPECT_NEAR(shot.pixelColor(0, 300).red(), 154, 40);
    EXPECT_GT(shot.pixelColor(0, 300).green(), shot.pixelColor(0, 300).red());
    EXPECT_EQ(page.ColumnColour(1).GetValue(), Gdiplus::Color(252, 227, 227).GetValue());
    EXPECT_EQ(page.ColumnColour(2).GetValue(), Gdiplus::Color(227, 252, 227).GetValue());
}

} // namespace
