// The tab strip: sizing, locked and blocked tabs, the pictures of selected,
// unselected and blocked tabs, and the logo button.
#include "ControlTestSupport.h"

#include "KVRSDK/Controls/KVRTabCtrl.h"

#include <gtest/gtest.h>

namespace {

using kvrtest::Near;
using kvrtest::Snapshot;

// The pictures of the fifteen analysis tabs, in tab order.
constexpr UINT kTabIcons[15] = {677, 715, 864, 676, 673, 674, 671, 672, 670, 679, 680, 681, 2261, 682, 678};
constexpr int kStripId = 300;

// The sheet's part: the strip over its client area, one tab and one item per
// page, and the logo button.
class TabStrip : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kvrtest::CreateTopLevel(sheet, 1600, 300)); }

    void build(int tabs, int items) {
        ASSERT_TRUE(strip.Create(QString(), QStringLiteral("Tabs"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                 &sheet, kStripId));
        for (int i = 0; i < tabs; ++i) {
            strip.InsertItem(i, QString());
            if (i < items)
                strip.AddTab(kTabIcons[i % 15], kTabIcons[i % 15], 100 + static_cast<UINT>(i), false);
        }
        strip.MoveWindow(0, 0, 1600, 300);
    }
    CPoint centreOf(int tab) const {
        CRect r;
        strip.GetItemRect(tab, &r);
        return r.CenterPoint();
    }
    void clickTab(int tab) { kvrtest::Click(strip, centreOf(tab)); }
    size_t changesSeenBySheet() const {
        size_t n = 0;
        for (const kvrtest::SeenNotify& s : sheet.seen)
            n += s.code == TCN_SELCHANGE;
        return n;
    }

    kvrtest::NotifyParentWnd sheet;
    CKVRTabCtrl strip;
};

TEST_F(TabStrip, FifteenTabsShareTheWidthWithOneShareForTheLogo) {
    build(15, 15);
    for (int i = 0; i < 15; ++i) {
        CRect r;
        ASSERT_TRUE(strip.GetItemRect(i, &r));
        EXPECT_EQ(r.Width(), 100);
        EXPECT_EQ(r.Height(), 68);
    }
    CRect last;
    strip.GetItemRect(14, &last);
    EXPECT_LE(last.right, 1600 - 98); // the free share at the right end
    EXPECT_EQ(strip.SetMinTabWidth(0), 99);
}

TEST_F(TabStrip, TabsAreSizedBeforeTheWindowExists) {
    CKVRTabCtrl unborn;
    unborn.InsertItem(0, QString());
    CRect r;
    ASSERT_TRUE(unborn.GetItemRect(0, &r));
    EXPECT_EQ(r.Width(), 68);
    EXPECT_EQ(r.Height(), 68);
}

TEST_F(TabStrip, ChangesOfTabByLockAndBlockedFlags) {
    struct Case {
        const char* what;
        std::vector<int> blocked;      // blocked before the start tab is selected
        std::vector<int> blockedAfter; // blocked once the start tab is selected
        bool locked;
        int start;
        int click;
        int selected;
        bool sheetSees;
    };
    const Case cases[] = {
        {"a free tab", {}, {}, false, 0, 3, 3, true},
        {"locked", {}, {}, true, 0, 3, 0, false},
        {"locked, to the first tab", {}, {}, true, 5, 0, 5, false},
        {"a blocked tab", {3}, {}, false, 2, 3, 2, false},
        {"the blocked first tab", {0}, {}, false, 2, 0, 0, true},
        {"blocked from the blocked first tab", {0, 3}, {}, false, 0, 3, 0, false},
        {"blocked from a tab blocked meanwhile", {7}, {5}, false, 5, 7, 0, false},
        {"the last tab", {}, {}, false, 4, 14, 14, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(15, 15);
        for (int i : c.blocked)
            strip.GetTabItem(i)->blocked = true;
        strip.SetCurSel(c.start);
        for (int i : c.blockedAfter)
            strip.GetTabItem(i)->blocked = true;
        strip.SetLocked(c.locked ? TRUE : FALSE);
        sheet.seen.clear();
        clickTab(c.click);
        EXPECT_EQ(strip.GetCurSel(), c.selected);
        EXPECT_EQ(changesSeenBySheet(), c.sheetSees ? 1u : 0u);
        for (const kvrtest::SeenNotify& s : sheet.seen)
            EXPECT_NE(s.code, TCN_SELCHANGING); // ends at the strip
        strip.DestroyWindow();
        strip.RemoveAllTabs();
        strip.DeleteAllItems();
        strip.SetLocked(FALSE);
    }
}

TEST_F(TabStrip, ATabWithoutAnItemCanBeSelected) {
    build(15, 14);
    clickTab(14);
    EXPECT_EQ(strip.GetCurSel(), 14);
    EXPECT_EQ(changesSeenBySheet(), 1u);
    EXPECT_EQ(strip.GetTabItem(14), nullptr);
    // From there a blocked tab leads back to it.
    strip.GetTabItem(3)->blocked = true;
    clickTab(3);
    EXPECT_EQ(strip.GetCurSel(), 14);
    EXPECT_EQ(changesSeenBySheet(), 1u);
}

TEST_F(TabStrip, SelectedUnselectedAndBlockedPictures) {
    build(3, 0);
    // Tab 0: icon 715 and second icon 677; tab 1 the same but blocked;
    // tab 2 without a second icon.
    strip.AddTab(715, 677, 1, false);
    strip.AddTab(715, 677, 2, true);
    strip.AddTab(715, 9999, 3, false);
    strip.SetCurSel(2);
    // 48 x 48 pictures centred in 400 x 68 tabs; the pictures differ at the
    // 715 blue bar (25, 30) and the 677 red dot (38, 14).
    auto at = [&](const QImage& shot, int tab, int x, int y) {
        CRect r;
        strip.GetItemRect(tab, &r);
        return shot.pixelColor(r.left + (r.Width() - 48) / 2 + x, r.top + (68 - 48) / 2 + y);
    };
    QImage shot = Snapshot(strip);
    EXPECT_TRUE(Near(at(shot, 0, 38, 14), QColor(224, 40, 30), 40)); // unselected: second icon
    EXPECT_TRUE(kvrtest::IsGrey(at(shot, 1, 25, 30), 1));            // blocked: grey first icon
    EXPECT_FALSE(Near(at(shot, 1, 25, 30), QColor(255, 255, 255), 20));
    EXPECT_GT(at(shot, 2, 25, 30).blue(), 150); // selected: first icon
    strip.SetCurSel(1);
    shot = Snapshot(strip);
    EXPECT_TRUE(kvrtest::IsGrey(at(shot, 1, 25, 30), 1)); // blocked and selected: still grey
    EXPECT_GT(at(shot, 2, 25, 30).blue(), 150);           // no second icon: the first
}

TEST_F(TabStrip, LogoClickAsksForTheSplashAndFlipsTheButton) {
    build(15, 15);
    int splashes = 0;
    strip.SetShowSplash([&] { ++splashes; });
    CKVRToggle& logo = strip.LogoButton();
    ASSERT_TRUE(logo.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            CRect(1510, 10, 1590, 58), &strip, CKVRTabCtrl::kLogoId));
    logo.SetImages(320, 320, FALSE);
    logo.SetStyle(4, FALSE);
    kvrtest::Click(logo, CPoint(5, 5));
    kvrtest::Click(logo, CPoint(5, 5));
    EXPECT_EQ(splashes, 2);
    EXPECT_EQ(logo.GetCheck(), 0);
    EXPECT_TRUE(sheet.seen.empty()); // the strip keeps the logo's clicks
    logo.DestroyWindow();
}

} // namespace
