/*
 * Checks a Win32-style list control built on Qt widgets: painting, selection, keys, wheel, scroll
 * bar, deletion, sorting and search. The fixture puts ten rows of 25 pixels into a list 100 pixels
 * high, so four rows fit and the highest possible top row is 6. Item data starts as 100 plus the
 * row number, which lets a test recognise a row after it has moved. The parent logs each
 * notification before answering it, and its answer, 0 unless a test sets a rule, decides whether a
 * change or a key goes through.
 */
#include "platform/win/ListCtrl.h"
#include "platform/win/SystemMetrics.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A parent that logs the list's notifications and answers them by a rule.
class ListParent : public CWnd {
public:
    // The item stays -1 and the state 0 for notifications other than item changes; the key stays 0
    // for anything but LVN_KEYDOWN.
    struct Seen {
        UINT code;
        int item;
        UINT newState;
        WORD key;
    };
    std::vector<Seen> seen;
    // Empty until a test sets it. A nonzero answer refuses a change on LVN_ITEMCHANGING and takes
    // the key from the list on LVN_KEYDOWN.
    std::function<LRESULT(const NMHDR&)> answer;

    std::vector<UINT> codes() const {
        std::vector<UINT> result;
        for (const Seen& s : seen)
            result.push_back(s.code);
        return result;
    }

protected:
    // The code in the common header tells which larger structure lParam points to, so it must be
    // checked before the cast. The values are copied because the sender's structure need not
    // outlive the call. Returning TRUE marks the notification as handled, with the answer in
    // *result.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        Seen s{header->code, -1, 0, 0};
        if (header->code == LVN_ITEMCHANGING || header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            s.item = change->iItem;
            s.newState = change->uNewState;
        } else if (header->code == LVN_KEYDOWN) {
            s.key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        }
        seen.push_back(s);
        *result = answer ? answer(*header) : 0;
        return TRUE;
    }
};

// A list whose owner-drawn rows record what they were asked to paint.
class RecordingList : public CListCtrl {
public:
    std::vector<DRAWITEMSTRUCT> drawn;
    // Read while the window is being created. A later change takes effect only after the list is
    // destroyed and created again.
    int height = 25;

protected:
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
        measure->itemHeight = static_cast<UINT>(height);
    }
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
};

class ListCtrlTest : public ::testing::Test {
protected:
    // The parent has to exist first. LVS_OWNERDRAWFIXED makes the list ask MeasureItem for the row
    // height and DrawItem for the painting.
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, QString(), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    nullptr, 0));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED,
                                CRect(0, 0, 200, 100), &parent, 102));
        list.InsertColumn(0, QString(), LVCFMT_LEFT, 200);
        for (int i = 0; i < 10; ++i)
            list.SetItemData(list.InsertItem(i, QString::number(i)), static_cast<DWORD_PTR>(100 + i));
    }
    void press(UINT key) {
        list.SetFocus();
        QTest::keyClick(&list, qtKey(key));
    }
    // Covers only the navigation keys used here. VK_NEXT has no case of its own and falls to the
    // default, as would any unlisted key, so a new key needs its own case.
    static Qt::Key qtKey(UINT key) {
        switch (key) {
        case VK_UP:
            return Qt::Key_Up;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_END:
            return Qt::Key_End;
        case VK_PRIOR:
            return Qt::Key_PageUp;
        default:
            return Qt::Key_PageDown;
        }
    }

    // Declared before the list so that it outlives it: members are destroyed in reverse order.
    ListParent parent;
    RecordingList list;
};

TEST_F(ListCtrlTest, RowHeightIsAskedOnceAtCreationAndRowsArePaintedWithTheirData) {
    EXPECT_EQ(list.GetRowHeight(), 25);
    EXPECT_EQ(list.GetCountPerPage(), 4); // 100 / 25
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Drops earlier paints, so that index 0 below is the top row of the picture grab() renders at
    // once.
    list.drawn.clear();
    list.grab();
    ASSERT_GE(list.drawn.size(), 4u);
    EXPECT_EQ(list.drawn[0].itemData, 100u);
    // Row 1 spans y from 25 to 50. Its width is the column's 200, even though the scroll bar
    // narrows the client area.
    EXPECT_EQ(CRect(list.drawn[1].rcItem), CRect(0, 25, 200, 50));
    EXPECT_EQ(list.drawn[1].itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(list.drawn[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(list.drawn[0].itemAction, ODA_DRAWENTIRE);
}

TEST_F(ListCtrlTest, SingleSelectionMovesAndARefusedChangeKeepsTheOldRow) {
    ASSERT_TRUE(list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    ASSERT_TRUE(list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);
    EXPECT_EQ(list.GetSelectedCount(), 1);

    parent.answer = [](const NMHDR& h) { return h.code == LVN_ITEMCHANGING ? 1 : 0; };
    parent.seen.clear();
    EXPECT_FALSE(list.SetItemState(7, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(5, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(7, LVIS_SELECTED), 0u);
    // A refusal ends the change after a single question, with row 5 still selected.
    EXPECT_EQ(parent.codes(), std::vector<UINT>{LVN_ITEMCHANGING}); // no LVN_ITEMCHANGED
}

TEST_F(ListCtrlTest, ClicksSelectTheRowUnderThePointerAndReport) {
    // 60 / 25 gives row 2 and, further down, 80 / 25 gives row 3.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(20, 60)); // row 2
    EXPECT_EQ(list.GetSelectionMark(), 2);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // The click is reported last, after the notifications for the selection it changed.
    EXPECT_EQ(parent.codes().back(), NM_CLICK);
    parent.seen.clear();
    QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(20, 80)); // row 3
    EXPECT_EQ(list.GetSelectionMark(), 3);
    EXPECT_EQ(parent.codes().back(), NM_RCLICK);
    EXPECT_EQ(list.HitTest(CPoint(250, 10)), -1); // beyond the column
}

TEST_F(ListCtrlTest, KeysAreAnnouncedThenStepTheSelectionAndScroll) {
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(0);
    struct Case {
        UINT key;
        int expected;
        int top;
    };
    // Each case starts where the one before ended. A page step is three rows, one less than a
    // page: from row 1 VK_NEXT goes to 4, and the list scrolls just far enough to show it at the
    // bottom, top 4 - 3 = 1. VK_PRIOR goes from 8 to 5, which becomes the top row.
    const Case cases[] = {
        {VK_DOWN, 1, 0}, {VK_NEXT, 4, 1}, {VK_END, 9, 6}, {VK_UP, 8, 6}, {VK_PRIOR, 5, 5}, {VK_HOME, 0, 0},
    };
    for (const Case& c : cases) {
        parent.seen.clear();
        press(c.key);
        EXPECT_EQ(list.GetSelectionMark(), c.expected) << c.key;
        EXPECT_EQ(list.GetTopIndex(), c.top) << c.key;
        ASSERT_FALSE(parent.seen.empty());
        // The key is announced before any selection change, so it has to be the first entry.
        EXPECT_EQ(parent.seen.front().code, LVN_KEYDOWN);
        EXPECT_EQ(parent.seen.front().key, c.key);
    }
    // An owner that answers the key-down takes the key from the list.
    parent.answer = [](const NMHDR& h) { return h.code == LVN_KEYDOWN ? 1 : 0; };
    press(VK_DOWN);
    // VK_HOME left the mark on row 0, and the refused key does not move it.
    EXPECT_EQ(list.GetSelectionMark(), 0);
}

TEST_F(ListCtrlTest, DeletingRowsKeepsTheSelectionMarkOnItsRow) {
    list.SetSelectionMark(5);
    list.DeleteItem(2);
    // Removing a row above the mark shifts it from 5 to 4, so it stays on the same row. Deleting
    // that row itself leaves no mark, -1.
    EXPECT_EQ(list.GetSelectionMark(), 4);
    list.DeleteItem(4);
    EXPECT_EQ(list.GetSelectionMark(), -1);
    list.InsertItem(0, "new");
    EXPECT_EQ(list.GetItemText(0, 0), "new");
    // The former first row moved down by one and took its data along. An index out of range, as in
    // the next check, answers 0.
    EXPECT_EQ(list.GetItemData(1), 100u);
    EXPECT_EQ(list.GetItemData(99), 0u);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    press(VK_DOWN); // nothing to move to, nothing breaks
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

TEST_F(ListCtrlTest, TheWheelScrollsThreeRowsAndStopsAtTheEnds) {
    QWheelEvent down(QPointF(10, 10), list.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(list.GetTopIndex(), 3);
    QApplication::sendEvent(&list, &down);
    QApplication::sendEvent(&list, &down);
    // One notch of -120 moves three rows: 0, 3, 6. The third would reach 9 but stops at 10 - 4 =
    // 6.
    EXPECT_EQ(list.GetTopIndex(), 6); // 10 rows, 4 to a page
    EXPECT_TRUE(list.EnsureVisible(0, FALSE));
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListCtrlTest, TheScrollBarStandsBesideTheRowsNotOverThem) {
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const QScrollBar* bar = list.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_TRUE(bar->isVisible()); // 10 rows of 25 pixels in 100
    EXPECT_EQ(client, CRect(0, 0, 200 - barWidth, 100));
    EXPECT_EQ(bar->geometry(), QRect(200 - barWidth, 0, barWidth, 100));
    EXPECT_TRUE(list.GetStyle() & WS_VSCROLL);
    // Once the rows fit, the bar goes and the rows get the whole width.
    while (list.GetItemCount() > 4)
        list.DeleteItem(0);
    // Four rows of 25 pixels fill the 100 exactly, which still counts as fitting.
    list.GetClientRect(&client);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(client, CRect(0, 0, 200, 100));
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL);

    // A list that paints its rows itself, for a look at the picture.
    CListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 100, 200, 190), &parent, 103));
    plain.InsertColumn(0, QString(), LVCFMT_LEFT, 200);
    for (int i = 0; i < 12; ++i)
        plain.InsertItem(i, QStringLiteral("Row %1 with a text that runs to the edge").arg(i));
    plain.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const QScrollBar* plainBar = plain.findChild<QScrollBar*>();
    EXPECT_TRUE(plainBar->isVisible());
    EXPECT_EQ(plainBar->geometry(), QRect(200 - barWidth, 0, barWidth, 90));
    // The picture is meant for the eye. It lands in the working directory and no check reads it.
    plain.grab().save("list-with-scroll-bar.png");
}

TEST_F(ListCtrlTest, DestroyingTheWindowDeletesItsRowsSoItCanBeCreatedAnew) {
    list.SetSelectionMark(3);
    // Only the window goes; the C++ object stays and is created again below.
    ASSERT_TRUE(list.DestroyWindow());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetSelectionMark(), -1);
    // Must be set before Create, which asks for the row height.
    list.height = 40;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 100),
                            &parent, 102));
    EXPECT_EQ(list.GetRowHeight(), 40);
    // The columns went with the old window, so the width is 0 and the next column inserted gets
    // index 0.
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    EXPECT_EQ(list.InsertColumn(0, QString(), LVCFMT_LEFT, 150), 0);
}

} // namespace

namespace {
// Gets the data of two rows, not their indexes; a negative result puts the first one ahead, so
// larger data comes first. Comparing instead of subtracting avoids squeezing a pointer-sized
// difference into an int.
int DescendingData(LPARAM a, LPARAM b, LPARAM) {
    return a == b ? 0 : (a > b ? -1 : 1);
}
} // namespace

TEST_F(ListCtrlTest, SortingMovesStatesAndTheMarkWithTheirRows) {
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(3);
    ASSERT_TRUE(list.SortItems(&DescendingData, 0));
    EXPECT_EQ(list.GetItemData(0), 109u);
    EXPECT_EQ(list.GetItemText(0, 0), "9");
    // Descending from 109, data 103 lands on row 109 - 103 = 6.
    EXPECT_EQ(list.GetSelectionMark(), 6); // data 103 is now row 6
    EXPECT_EQ(list.GetItemState(6, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_FALSE(list.SortItems(nullptr, 0));
}

TEST_F(ListCtrlTest, FindMatchesWholeTextsOrPrefixesIgnoringCase) {
    list.SetItemText(4, 0, "Anna");
    list.SetItemText(7, 0, "anton");
    struct Case {
        UINT flags;
        const char* text;
        int start;
        int found;
    };
    // A start of -1 searches from the first row. Otherwise the search begins after the given row:
    // "an" from 4 skips "Anna" in row 4 and finds "anton" in row 7. Without LVFI_PARTIAL, "an"
    // matches neither, and with no flags at all nothing is found.
    const Case cases[] = {
        {LVFI_STRING, "anna", -1, 4},
        {LVFI_STRING, "an", -1, -1},
        {LVFI_STRING | LVFI_PARTIAL, "AN", -1, 4},
        {LVFI_STRING | LVFI_PARTIAL, "an", 4, 7},
        {LVFI_STRING | LVFI_PARTIAL, "x", -1, -1},
        {0, "anna", -1, -1},
    };
    for (const Case& c : cases) {
        LVFINDINFO find;
        find.flags = c.flags;
        find.psz = c.text;
        EXPECT_EQ(list.FindItem(&find, c.start), c.found) << c.text << " from " << c.start;
    }
}
