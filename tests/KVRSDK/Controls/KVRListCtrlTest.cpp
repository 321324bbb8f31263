/*
 * Checks a list that mixes patients, records and day separators: how keys and clicks move the
 * selection, what the parent is told and when, and how each kind of row is painted. Make builds a
 * parent and a list from a layout string and ties each row to an entry of `items`, so a test can
 * change an entry afterwards and see it in the next picture. The keyboard and badge tests rebuild
 * the window for every case. Clicks and pixel checks find their row by dividing y by the row
 * height.
 */
#include "KVRSDK/Controls/KVRListCtrl.h"

#include "NotifyLog.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using kvrcontroltest::NotifyLog;

// A picture of one colour.
std::unique_ptr<Gdiplus::Bitmap> solidPicture(int width, int height, const Gdiplus::Color& colour) {
    auto picture = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics g(picture.get());
    g.Clear(colour);
    return picture;
}

// Any key not listed becomes Right, so a new key used in a test needs its own case here.
Qt::Key qtKey(UINT key) {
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
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_LEFT:
        return Qt::Key_Left;
    default:
        return Qt::Key_Right;
    }
}

// A list in a parent, filled from a layout string: 'P' patient, 'R' record,
// 'S' day separator, 'X' a row of an unknown kind, '-' a row without data.
class KVRListFixture : public ::testing::Test {
protected:
    void Make(const std::string& layout, int rowHeight, int height = 100) {
        ASSERT_TRUE(parent.Create(260, 220));
        // Row height and photo size are set before the window is created, so the list starts out
        // with them.
        list.SetItemHeight(rowHeight);
        list.SetPhotoSize(30.0f);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                    LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER,
                                CRect(0, 0, 200, height), &parent, 102));
        list.SetColumnWidth(0, 200);
        // The vector gets its full size before the loop, because the list stores the addresses of
        // its elements; growing it later would leave the rows pointing at freed memory.
        items.resize(layout.size());
        for (size_t i = 0; i < layout.size(); ++i) {
            KVRListItem& item = items[i];
            item.nKind = layout[i] == 'P'   ? KVRListItem::KindPatient
                         : layout[i] == 'S' ? KVRListItem::KindSeparator
                         : layout[i] == 'X' ? 1
                                            : KVRListItem::KindRecord;
            item.pszName = QStringLiteral("Row %1").arg(i);
            const int row = list.InsertItem(static_cast<int>(i), item.pszName);
            // A '-' row is still inserted, but its item data is never set, so the list can't tell
            // its kind.
            if (layout[i] != '-')
                list.SetItemData(row, reinterpret_cast<DWORD_PTR>(&item));
        }
    }
    void Select(int index) {
        // The notes are cleared after the selection, so later checks see only what the tested
        // action sent.
        list.SelectItem(index);
        parent.notes.clear();
    }
    void Press(UINT key) {
        list.SetFocus();
        QTest::keyClick(&list, qtKey(key));
    }
    // Takes a new picture on every call, so it shows the list's present state; tests that read
    // many pixels keep one shot instead.
    QColor PixelAt(int x, int y) { return kvrcontroltest::Shot(list).pixelColor(x, y); }

    NotifyLog parent;
    CKVRListCtrl list;
    std::vector<KVRListItem> items;
};

TEST_F(KVRListFixture, KeysStepOverDaySeparators) {
    struct Case {
        const char* layout;
        int from;
        UINT key;
        int selected;  // afterwards
        bool toParent; // NM_KEYDOWN sent
        int top;       // top index afterwards (-1: not checked)
    };
    // A page holds 5 rows of 20 pixels.
    const Case cases[] = {
        {"RRSR", 1, VK_DOWN, 3, false, -1},      // over the separator below
        {"RRS", 1, VK_DOWN, 1, false, -1},       // nothing after it: stays, key consumed
        {"RSRR", 2, VK_UP, 0, false, -1},        // over the separator above
        {"SRR", 1, VK_UP, 1, false, 0},          // separator at the top is shown, selection stays
        {"RRRR", 1, VK_DOWN, 2, true, -1},       // ordinary rows: the list's own step
        {"RRRR", 2, VK_UP, 1, true, -1},         //
        {"SRRRRRRR", 7, VK_HOME, 1, false, 0},   // first row a separator: row 1, row 0 shown
        {"RRRS", 0, VK_END, 2, false, -1},       // last ordinary row
        {"RRRR", 3, VK_END, 3, true, -1},        // already at the end: the list's own End
        {"RRRRSSSSS", 0, VK_NEXT, 0, false, -1}, // only separators from c + p - 1 on
        {"RRRRRSSSR", 0, VK_NEXT, 4, false, -1}, // first ordinary row from c + p - 1
        {"RRRR", 0, VK_NEXT, 3, false, -1},      // beyond the end: last ordinary row
        {"SRRRRRRR", 7, VK_PRIOR, 3, false, -1}, // c - p + 1 = 3
        {"SRRSRRRR", 7, VK_PRIOR, 2, false, -1}, // row 3 a separator: scanned upwards
        {"SRRR", 3, VK_PRIOR, 1, false, 0},      // before the top: first ordinary row, row 0 shown
        {"RRRR", 1, VK_LEFT, 1, true, -1},       {"RRRR", 1, VK_RIGHT, 1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " from " + std::to_string(c.from) + " key " +
                     std::to_string(c.key));
        // The old window and its rows go first, because Make creates both again and inserts from
        // index 0.
        parent.DestroyWindow();
        list.DeleteAllItems();
        Make(c.layout, 20);
        // Scrolls the starting row into view before it is selected, so cases that start at row 7
        // of a 5-row page begin scrolled down and the check of the top index means something.
        list.EnsureVisible(c.from, FALSE);
        Select(c.from);
        Press(c.key);
        EXPECT_EQ(list.GetSelectedItem(), c.selected);
        // Selected index, item state and count are checked together, so a row left selected by
        // mistake would also show up.
        EXPECT_EQ(list.GetItemState(c.selected, LVIS_SELECTED), LVIS_SELECTED);
        EXPECT_EQ(list.GetSelectedCount(), 1);
        // A key the list handles itself must not reach the parent; one left to the ordinary step
        // must arrive exactly once.
        EXPECT_EQ(parent.Keys().size(), c.toParent ? 1u : 0u);
        if (c.top >= 0) {
            EXPECT_EQ(list.GetTopIndex(), c.top);
        }
    }
}

TEST_F(KVRListFixture, EveryKeyOnAnEmptyListReachesTheParent) {
    // With no rows there is nothing to step over, so the list must pass on each of these keys, in
    // the order pressed.
    Make("", 20);
    for (UINT key : {VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_LEFT})
        Press(key);
    EXPECT_EQ(parent.Keys(),
              (std::vector<UINT>{VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_LEFT}));
    EXPECT_EQ(parent.notes.front().idFrom, 102u);
}

TEST_F(KVRListFixture, ClickingASeparatorChangesNothing) {
    Make("RSRR", 20);
    Select(0);
    // With rows of 20 pixels, y = 30 falls into row 1, and y = 50 below into row 2.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(50, 30)); // row 1, a separator
    EXPECT_EQ(list.GetSelectedItem(), 0);
    EXPECT_TRUE(parent.notes.empty());
    QTest::mouseDClick(&list, Qt::LeftButton, {}, QPoint(50, 30)); // nor does a double click
    EXPECT_EQ(list.GetSelectedItem(), 0);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(50, 50)); // row 2
    EXPECT_EQ(list.GetSelectedItem(), 2);
}

TEST_F(KVRListFixture, RightClickOnAnUnselectedRowIsReportedBeforeItIsSelected) {
    Make("PPP", 40, 130);
    Select(0);
    // The probe is asked while a notification is being handled, and its answer is logged as
    // `state`; that reveals whether the selection had already changed at that moment.
    parent.probe = [this] { return list.GetSelectedItem(); };
    // Rows are 40 pixels high here, so y = 100 is row 2; the height of 130 leaves room for all
    // three rows.
    QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(50, 100)); // row 2
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes.front().code, NM_ITEMRBUTTONDOWN);
    EXPECT_EQ(parent.notes.front().item, 2);
    EXPECT_EQ(parent.notes.front().state, 0); // still the old selection
    EXPECT_EQ(list.GetSelectedItem(), 2);
    EXPECT_EQ(parent.Codes().back(), NM_RCLICK);
    parent.notes.clear();
    QTest::mouseClick(&list, Qt::RightButton, {}, QPoint(50, 100)); // selected now
    // The whole list is compared, so NM_ITEMRBUTTONDOWN must not come again once the row is
    // selected.
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{NM_RCLICK});
}

TEST_F(KVRListFixture, ADisabledListRefusesEverySelectionChange) {
    Make("RRRR", 20);
    Select(1);
    list.EnableWindow(FALSE);
    list.SelectItem(3);
    // Deselecting is refused as well, not just selecting another row.
    EXPECT_FALSE(list.SetItemState(1, 0, LVIS_SELECTED));
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(50, 50));
    Press(VK_DOWN);
    EXPECT_EQ(list.GetSelectedItem(), 1);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED), 0u);
    // Enabling the list again shows that the refusal came from the disabled state and not from the
    // call itself.
    list.EnableWindow(TRUE);
    list.SelectItem(3);
    EXPECT_EQ(list.GetSelectedItem(), 3);
}

TEST_F(KVRListFixture, IsSeparatorNeedsItemDataOfKindThree) {
    Make("S-RX", 20);
    EXPECT_TRUE(list.IsSeparator(0));
    EXPECT_FALSE(list.IsSeparator(1));
    EXPECT_FALSE(list.IsSeparator(2));
    EXPECT_FALSE(list.IsSeparator(3));
    // Row 9 doesn't exist in this list of four; the answer must still be a plain no.
    EXPECT_FALSE(list.IsSeparator(9));
}

// --- painting ---

TEST_F(KVRListFixture, RowsWithoutDataArePlainWhiteAndUnknownKindsAreNotPainted) {
    // An unusual background colour makes a row that was skipped distinguishable from one painted
    // white.
    list.SetBackColor(Gdiplus::Color(10, 20, 30));
    Make("-X", 20);
    EXPECT_EQ(PixelAt(100, 10), QColor(255, 255, 255));
    EXPECT_EQ(PixelAt(100, 30), QColor(10, 20, 30)); // the list's own background
}

TEST_F(KVRListFixture, PatientRowsShowAFramedPhotoSquareLetterboxingWidePhotos) {
    Make("PP", 40);
    // The row holds only a raw pointer to the picture, so `wide` must live until the shot is
    // taken.
    auto wide = solidPicture(60, 30, Gdiplus::Color(200, 0, 0));
    items[1].pImage = wide.get();
    items[1].pszExtra = QStringLiteral("Branch");
    items[1].nNewMark = 2;
    items[0].nCount = 3;
    const QImage shot = kvrcontroltest::Shot(list, "list_patients.png");
    // Row 0, no photo: the frame around (5, 5, 30, 30) is grey, its inside white.
    EXPECT_NEAR(shot.pixelColor(20, 4).red(), 208, 24);
    EXPECT_NEAR(shot.pixelColor(4, 20).red(), 208, 24);
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 255, 255));
    // Row 1: a 60 x 30 photo fitted to 30 x 15, centred in the square.
    EXPECT_EQ(shot.pixelColor(20, 60), QColor(200, 0, 0));
    // The square of row 1 spans y from 45 to 75 and the 15-pixel photo takes 52.5 to 67.5 of it,
    // so 48 and 72 fall into the white bands.
    EXPECT_EQ(shot.pixelColor(20, 48), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(20, 72), QColor(255, 255, 255));
}

TEST_F(KVRListFixture, OnlyPatientsMarkedNewHaveTheirNameInBold) {
    const int marks[] = {0, 1, 2};
    Make("PPP", 40, 130);
    for (size_t i = 0; i < 3; ++i) {
        // All three rows get the same name, so a difference in ink can come only from the weight
        // of the font.
        items[i].pszName = QStringLiteral("Anna Example");
        items[i].nNewMark = marks[i];
    }
    const QImage shot = kvrcontroltest::Shot(list);
    // Dark pixels of the name line (x from H, y from 2 to H / 2) of each row.
    auto nameInk = [&shot](int row) {
        int ink = 0;
        for (int y = 40 * row + 2; y < 40 * row + 20; ++y)
            for (int x = 40; x < 200; ++x)
                ink += shot.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return ink;
    };
    const int regular = nameInk(0);
    // A minimum for the regular name makes sure text was painted at all before the counts are
    // compared.
    ASSERT_GT(regular, 20);
    EXPECT_GT(nameInk(1), regular * 6 / 5);
    // Marks 1 and 2 must give the same bold name, so any other difference between them can't lie
    // in this area.
    EXPECT_EQ(nameInk(2), nameInk(1));
}

TEST_F(KVRListFixture, RecordBadgesAreScaledToFourteenPixelsOnTheirLongerSide) {
    struct Case {
        int width, height;
        int drawnWidth, drawnHeight;
    };
    // The longer side sets the scale: 28 x 14 is halved to 14 x 7, and 7 x 28 to 3.5 x 14, where
    // the width is cut to 3.
    for (const Case c : {Case{18, 18, 14, 14}, Case{28, 14, 14, 7}, Case{7, 28, 3, 14}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        parent.DestroyWindow();
        list.DeleteAllItems();
        Make("R", 20);
        items[0].pszName.clear();
        auto badge = solidPicture(c.width, c.height, Gdiplus::Color(0, 0, 255));
        items[0].pImage = badge.get();
        const QImage shot = kvrcontroltest::Shot(list);
        // The box starts inside out, so a missing badge gives a negative width and fails the size
        // checks.
        int left = 20, right = -1, top = 20, bottom = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (shot.pixelColor(x, y).blue() > 200 && shot.pixelColor(x, y).red() < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // One pixel of slack allows for blended edges, which may fall on either side of the colour
        // test.
        EXPECT_NEAR(right - left + 1, c.drawnWidth, 1);
        EXPECT_NEAR(bottom - top + 1, c.drawnHeight, 1);
        // A badge from column 3 to 16 gives (3 + 16 + 1) / 2 = 10, the middle of the square.
        EXPECT_NEAR((left + right + 1) / 2.0, 10.0, 1.0); // centred in the 20 x 20 square
        EXPECT_NEAR((top + bottom + 1) / 2.0, 10.0, 1.0);
    }
}

TEST_F(KVRListFixture, SelectedRowsAreFramedAndShadedBlueAndSeparatorsGrey) {
    Make("SRRP", 20, 120);
    Select(1);
    list.SetColumnWidth(0, 200);
    const QImage shot = kvrcontroltest::Shot(list, "list_history.png");
    // The three points share x = 150, to the right of the short row names, and fall in rows 0, 1
    // and 2.
    EXPECT_EQ(shot.pixelColor(150, 10), QColor(228, 228, 228)); // separator
    const QColor selected = shot.pixelColor(150, 30);
    // The selected row is shaded, so its colour is checked within a range; the flat fills must
    // match exactly.
    EXPECT_NEAR(selected.red(), 185, 10);
    EXPECT_NEAR(selected.blue(), 250, 6);
    EXPECT_EQ(shot.pixelColor(150, 50), QColor(255, 255, 255)); // unselected record
}

} // namespace
