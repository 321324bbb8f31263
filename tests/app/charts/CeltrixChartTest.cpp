// The item value chart: the layout of three items (names, two edit columns
// and their ids), the 31st item refused, the edits' change trace, clearing,
// the save and print buttons' messages and places, and screenshots.
#include "app/charts/KVRChartCeltrix.h"

#include "KVRSDK/Controls/KVREdit.h"
#include "KVRSDK/Controls/KVRToggle.h"
#include "tests/app/charts/ButtonMessageParent.h"

#include <QtGlobal>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

constexpr UINT kChartId = 812;

// Collects the debug output while it lives.
class TraceCapture {
public:
    // The list is static and outlives each capture, so it is emptied here; otherwise a second
    // capture would start with the lines of the first.
    TraceCapture() {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&TraceCapture::handle);
    }
    // Puts back the handler that was active before, so captures have to end in the reverse order
    // of their start.
    ~TraceCapture() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    // Qt's message handler is a plain function pointer without a user argument, so the lines have
    // to be static. Two captures alive at once would share this list.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

class CeltrixChart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
        chart = std::make_unique<CKVRChartCeltrix>();
        chart->SetMargins(9, 30, 9, 9);
        chart->SetFrameStyle(3);
        ASSERT_TRUE(chart->Create(QString(), "KVRChartCeltrix", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400),
                                  &parent, kChartId));
    }
    void TearDown() override {
        // The chart goes first, while the parent window it was created in still exists.
        chart.reset();
        parent.DestroyWindow();
    }
    void addThree() {
        ASSERT_TRUE(chart->AddItem(QStringLiteral("Heart"), QStringLiteral("H-12"), QStringLiteral("3")));
        ASSERT_TRUE(chart->AddItem(QStringLiteral("Liver"), QStringLiteral("L-07"), QStringLiteral("1")));
        ASSERT_TRUE(chart->AddItem(QStringLiteral("Kidneys"), QStringLiteral("K-30"), QStringLiteral("12")));
    }

    // Members are destroyed in reverse order, so the clock is set up before the windows and
    // outlasts them.
    platform::ManualClockScope clock;
    chartbuttons::ButtonMessageParent parent;
    std::unique_ptr<CKVRChartCeltrix> chart;
};

} // namespace

TEST_F(CeltrixChart, ThreeItemsStandThreeLinesApartWithTheirEdits) {
    addThree();
    ASSERT_EQ(chart->GetItemCount(), 3);
    // x0 = 10 + 9 + 10, y0 = 10 + 30 + 10, W = (600 - 10 - 9) - x0.
    const float x0 = 29, y0 = 50, w = 552;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Gdiplus::RectF name = chart->GetNameRect(i);
        EXPECT_FLOAT_EQ(name.X, x0);
        // The names start 4.2 above their edits and move 42 per row: 45.8, 87.8 and 129.8. The
        // float sums are not exact, hence the tolerance.
        EXPECT_NEAR(name.Y, y0 - 4.2f + 42.0f * static_cast<float>(i), 1e-4);
        EXPECT_FLOAT_EQ(name.Width, w / 2);
        EXPECT_FLOAT_EQ(name.Height, 35);
        const int top = 50 + 42 * i;
        CKVREdit* code = chart->GetCodeEdit(i);
        CKVREdit* count = chart->GetCountEdit(i);
        ASSERT_TRUE(code && count);
        // Two id ranges of thirty lie end to end: 9200 to 9229 for the code edits, 9230 onwards
        // for the count edits.
        EXPECT_EQ(code->GetDlgCtrlID(), 9200 + i);
        EXPECT_EQ(count->GetDlgCtrlID(), 9230 + i);
        // The right edges count from the client's left edge.
        EXPECT_EQ(chartbuttons::ChildRect(*chart, *code), CRect(332, top, 408, top + 14));
        EXPECT_EQ(chartbuttons::ChildRect(*chart, *count), CRect(443, top, 524, top + 14));
    }
    EXPECT_EQ(chart->GetCodeEdit(2)->GetWindowText(), "K-30");
    EXPECT_EQ(chart->GetCountEdit(2)->GetWindowText(), "12");
}

TEST_F(CeltrixChart, TheThirtyFirstItemIsRefused) {
    for (int i = 0; i < CKVRChartCeltrix::kMaxItems; ++i)
        ASSERT_TRUE(chart->AddItem(QStringLiteral("Item %1").arg(i), QString(), QString()));
    // The list is full at kMaxItems, and the refused item must leave the count and the edits as
    // they were.
    EXPECT_FALSE(chart->AddItem(QStringLiteral("One too many"), QString(), QString()));
    EXPECT_EQ(chart->GetItemCount(), 30);
    // The last code id is one below 9230, the first count id, so one more item would make the two
    // ranges collide.
    EXPECT_EQ(chart->GetCodeEdit(29)->GetDlgCtrlID(), 9229);
    EXPECT_EQ(chart->GetCodeEdit(30), nullptr);
}

TEST_F(CeltrixChart, AnEditChangeWritesOneTraceLineWithItsId) {
    addThree();
    // The capture starts after the items are added, so whatever adding them traces is not counted.
    TraceCapture trace;
    chart->GetCountEdit(1)->SetWindowText(QStringLiteral("4"));
    // An assertion that ends the test, because the next line reads the first entry.
    ASSERT_EQ(trace.lines().size(), 1);
    // The id is that of the second row's count edit: 9230 + 1 = 9231.
    EXPECT_TRUE(trace.lines()[0].endsWith(QStringLiteral("\t9231\r\n"))) << trace.lines()[0].toStdString();
    EXPECT_TRUE(parent.messages.empty());
    EXPECT_EQ(chart->GetItemCount(), 3);
}

TEST_F(CeltrixChart, ClearingLeavesNoEditsAndTheHint) {
    addThree();
    CKVREdit* edit = chart->GetCodeEdit(0);
    ASSERT_TRUE(edit && edit->GetSafeHwnd());
    // The sample at (330, 55) lies two pixels left of the first code edit, whose left edge is 332,
    // and five below its top at 50.
    const Rgb framed = RgbAt(kvrtest::CanvasImage(*chart), 332 - 2, 50 + 5);
    chart->ClearItems();
    EXPECT_EQ(chart->GetItemCount(), 0);
    EXPECT_EQ(chart->GetCodeEdit(0), nullptr);
    // The frame around the first edit is gone.
    const Rgb cleared = RgbAt(kvrtest::CanvasImage(*chart), 332 - 2, 50 + 5);
    // Shows that the sample really hit the grey frame; without it, the next check could pass on a
    // badly placed sample.
    EXPECT_TRUE(Near(framed, Rgb{168, 168, 168}, 12)) << framed;
    EXPECT_FALSE(Near(cleared, framed, 12)) << cleared;
    kvrtest::SavePng(kvrtest::WindowImage(*chart), QStringLiteral("celtrix-empty"));
}

TEST_F(CeltrixChart, ButtonsSendTheirRequestsWithTheChartsIdAndAnswerThePagesResult) {
    // A value other than zero, so that the parent's answer can be told from a plain 0 result.
    parent.answer = 7;
    struct Case {
        UINT button;
        UINT message;
    };
    for (const Case& c : {Case{777, WM_USER + 30}, Case{778, WM_USER + 31}}) {
        parent.messages.clear();
        // A click notification built by hand, so the test needs no mouse input. SendMessage
        // returns only after it is handled, so the parent's list can be read at once.
        NMHDR header{chart->GetButton(c.button)->GetSafeHwnd(), c.button, NM_CLICK};
        EXPECT_EQ(chart->SendMessage(WM_NOTIFY, c.button, reinterpret_cast<LPARAM>(&header)), 7);
        ASSERT_EQ(parent.messages.size(), std::size_t{1});
        EXPECT_EQ(parent.messages[0].message, c.message);
        EXPECT_EQ(parent.messages[0].wParam, WPARAM{kChartId});
    }
    // Side 26, gap 6, from 600 - 9 + 6: the save button, then the print button left of it.
    chart->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    // The right edge is 600 - 9 = 591 and the left edge 591 - 26 = 565. The print button ends a
    // gap of 6 further left, at 559, and starts at 533.
    EXPECT_EQ(chartbuttons::ChildRect(*chart, *chart->GetButton(777)), CRect(565, 4, 591, 26));
    EXPECT_EQ(chartbuttons::ChildRect(*chart, *chart->GetButton(778)), CRect(533, 4, 559, 26));
}

TEST_F(CeltrixChart, ScreenshotWithThreeItems) {
    addThree();
    kvrtest::SavePng(kvrtest::WindowImage(*chart), QStringLiteral("celtrix-three-items"));
}
