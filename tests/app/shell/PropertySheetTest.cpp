// The sheet of the analysis pages: fifteen tabs with their icons, page
// names as tooltips, the first page shown, page windows made at their first
// showing, tabs blocked by the key file "tabs", the logo's place, the
// recording page's record toggle, and a picture of the sheet.
#include "ShellFixture.h"

#include "app/shell/TamberPropertySheet.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/win/DialogUnits.h"

#include <QTest>
#include <filesystem>

namespace {

using kvrtest::ShellTest;

// Points the global g_dataFolder into the test's own temporary folder, so a tabs file written by
// one test is not seen by the next, and supplies the visible parent window the sheet is created
// in.
class PropertySheetTest : public ShellTest {
protected:
    void SetUp() override {
        // Saved before the assertion below can fail: googletest runs TearDown even after a fatal
        // failure in SetUp, and it must have the real value to put back.
        m_savedData = g_dataFolder;
        g_dataFolder = QString::fromStdString(m_dir.file("data"));
        std::filesystem::create_directories(m_dir.path() / "data");
        ASSERT_TRUE(parent.CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 1200, 800), nullptr, 0));
    }
    void TearDown() override { g_dataFolder = m_savedData; }

    // Goes through CKVRKeyFile, so the sheet later reads a file in the format its own key files
    // have. A failed ASSERT leaves only this helper; the calling test records the failure and
    // carries on.
    void WriteTabs(const QString& key, const QString& value) {
        CKVRKeyFile file;
        file.Load(g_dataFolder + QStringLiteral("/tabs"), 1, 0);
        file.Set(key, value, CKVRKeyFile::kPlainMarker);
        ASSERT_TRUE(file.Close(1, 0));
    }
    // The size of 1000 x 700 given here is what the expected rectangles in the tests are worked
    // out from, such as the page's right edge at 1000 and the logo's at 990.
    void Create(CTamberPropertySheet& sheet) {
        ASSERT_TRUE(sheet.CreateInView(&parent));
        sheet.MoveWindow(0, 0, 1000, 700);
    }
    // Takes the tab's centre in the strip's own coordinates and sends press and release straight
    // to the strip. SendMessage returns after the message is handled, so a test can check the
    // active page on the next line.
    void ClickTab(CTamberPropertySheet& sheet, int index) {
        CRect tab;
        ASSERT_TRUE(sheet.TabStrip().GetItemRect(index, &tab));
        const CPoint c = tab.CenterPoint();
        sheet.TabStrip().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        sheet.TabStrip().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    }

    // The data folder from before the test, put back by TearDown.
    QString m_savedData;
    // A fixture member, so it outlives the sheets, which are locals of the test bodies and must be
    // gone before their parent.
    CWnd parent;
};

TEST_F(PropertySheetTest, FifteenTabsWithNamesAndTheRecordingPageFirst) {
    CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
    Create(sheet);
    ASSERT_EQ(sheet.GetPageCount(), 15);
    EXPECT_EQ(sheet.TabStrip().GetItemCount(), 15);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetActivePage(), &sheet.RecordPage());
    for (int i = 0; i < 15; ++i) {
        const CKVRTabItem* item = sheet.TabStrip().GetTabItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->textId, static_cast<int>(CTamberPropertySheet::kTabs[i].textId));
        EXPECT_NE(item->icon, nullptr) << i;
        EXPECT_FALSE(item->blocked);
        // The tooltip is looked up by the same text id the tab carries, so a tab and its tooltip
        // cannot drift apart unnoticed.
        EXPECT_EQ(sheet.ToolTip().GetText(&sheet.TabStrip(), item->textId),
                  g_languageTable.GetString(static_cast<UINT>(item->textId)));
        // Only the page shown has a window.
        EXPECT_EQ(sheet.GetPage(i)->GetSafeHwnd() != nullptr, i == 0) << i;
    }
    // The pages lie below the tab row, over the whole width.
    CRect first, page;
    // The tab's rectangle is in the strip's coordinates and the page's is converted to the
    // sheet's. Comparing the two directly relies on the strip starting at the sheet's top edge.
    sheet.TabStrip().GetItemRect(0, &first);
    sheet.RecordPage().GetWindowRect(&page);
    sheet.ScreenToClient(&page);
    EXPECT_EQ(page, CRect(0, first.bottom, 1000, 700));
    EXPECT_EQ(sheet.TabStrip().LogoButton().GetDlgCtrlID(), 144);

    // The loop above has just shown that page 5 has no window yet, so this click has to create it
    // as well as show it. The recording page keeps its window and is merely hidden.
    ClickTab(sheet, 5);
    EXPECT_EQ(sheet.GetActiveIndex(), 5);
    ASSERT_NE(sheet.GetPage(5)->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(sheet.GetPage(5)->IsWindowVisible());
    EXPECT_FALSE(sheet.RecordPage().IsWindowVisible());
    sheet.GetPage(5)->GetWindowRect(&page);
    sheet.ScreenToClient(&page);
    EXPECT_EQ(page, CRect(0, first.bottom, 1000, 700));
}

TEST_F(PropertySheetTest, TheTabsFileBlocksTabsNamedDisabled) {
    struct Case {
        const char* name;
        QString key, value;
        bool writeFile;
        int blocked; // -1: none
    };
    // The key needs two digits and the value must match in case, so "tab_3" and "Disabled" block
    // nothing. Key numbers count from zero like the tab indexes: tab_03 is index 3, and tab_15
    // lies past the last tab, 14.
    const Case cases[] = {
        {"no file", {}, {}, false, -1},
        {"tab_03 disabled", QStringLiteral("tab_03"), QStringLiteral("disabled"), true, 3},
        {"capital", QStringLiteral("tab_03"), QStringLiteral("Disabled"), true, -1},
        {"tab_15", QStringLiteral("tab_15"), QStringLiteral("disabled"), true, -1},
        {"tab_3 without zero", QStringLiteral("tab_3"), QStringLiteral("disabled"), true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WriteTabs loads the file before it sets its key, so a file left by the previous case
        // could bring an older entry along.
        std::filesystem::remove(m_dir.path() / "data" / "tabs");
        if (c.writeFile)
            WriteTabs(c.key, c.value);
        // Created after the file is in place, and anew for each case, so no blocked state is
        // carried over.
        CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
        Create(sheet);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(sheet.TabStrip().GetTabItem(i)->blocked, i == c.blocked) << i;
        ClickTab(sheet, 3);
        // A click on a blocked tab leaves the first page active, index 0; otherwise the click
        // moves to index 3.
        EXPECT_EQ(sheet.GetActiveIndex(), c.blocked == 3 ? 0 : 3);
    }
    // A "tabs" that cannot be read as a file blocks nothing.
    std::filesystem::remove(m_dir.path() / "data" / "tabs");
    // A folder with the file's name makes opening it as a file fail, while the path itself exists.
    std::filesystem::create_directories(m_dir.path() / "data" / "tabs");
    CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
    Create(sheet);
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE(sheet.TabStrip().GetTabItem(i)->blocked);
}

TEST_F(PropertySheetTest, LogoSitsAtTheRightEndOfTheTabRow) {
    CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
    Create(sheet);
    CRect first, logo;
    sheet.TabStrip().GetItemRect(0, &first);
    sheet.TabStrip().LogoButton().GetWindowRect(&logo);
    sheet.TabStrip().ScreenToClient(&logo);
    // The left edge is the sheet's width less a margin of 10, three quarters of a tab and 2% of
    // the width. For a tab 66 pixels wide that is 1000 - 10 - 49.5 - 20 = 920.5, which the cast
    // cuts to 920.
    const int left = static_cast<int>(1000 - 10 - 0.75 * first.Width() - 0.02 * 1000);
    EXPECT_EQ(logo, CRect(left, first.top + 10, 990, first.top + first.Height() - 10));
}

TEST_F(PropertySheetTest, TheRecordTogglesCheckIsWhatTheViewReads) {
    CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
    // Asked before any window exists, so the answer may not depend on the toggle having been
    // created.
    EXPECT_FALSE(sheet.IsRecording());
    Create(sheet);
    EXPECT_FALSE(sheet.IsRecording());
    CKVRToggle& record = sheet.RecordPage().m_btnRecord;
    ASSERT_NE(record.GetSafeHwnd(), nullptr);
    EXPECT_EQ(record.GetDlgCtrlID(), 433);
    EXPECT_FALSE(record.IsWindowVisible());
    EXPECT_EQ(sheet.RecordPage().m_btnTrainer.GetDlgCtrlID(), 145);
    // The check is set directly, without a click: IsRecording has to follow the toggle's state
    // even though the button is hidden.
    record.SetCheck(1);
    EXPECT_TRUE(sheet.IsRecording());
}

TEST_F(PropertySheetTest, DialogUnitsOfThePageTemplate) {
    // Horizontal units scale by 6/4 and vertical ones by 13/8: 262 * 1.5 = 393 and 120 * 1.625 =
    // 195.
    CRect r(0, 0, 262, 120);
    ASSERT_TRUE(MapDialogRect(&r));
    EXPECT_EQ(r, CRect(0, 0, 393, 195));
    // Small odd values show the rounding: 1.5 and 1.625 become 2, 4.5 and 4.875 become 5. Cutting
    // off would give 1 and 4, and rounding halves to even would turn 4.5 into 4.
    CRect odd(1, 1, 3, 3);
    MapDialogRect(&odd);
    EXPECT_EQ(odd, CRect(2, 2, 5, 5));
}

TEST_F(PropertySheetTest, PictureOfTheSheetWithOneBlockedTab) {
    WriteTabs(QStringLiteral("tab_03"), QStringLiteral("disabled"));
    CTamberPropertySheet sheet(QStringLiteral("TamberPropertySheet"), 0);
    Create(sheet);
    parent.ShowWindow(SW_SHOWNORMAL);
    ClickTab(sheet, 2);
    const QImage shot = sheet.grab().toImage();
    shot.save("property-sheet.png");
    CRect first;
    sheet.TabStrip().GetItemRect(0, &first);
    // Below the tab row the page is white.
    EXPECT_EQ(shot.pixelColor(500, first.bottom + 200), QColor(Qt::white));
}

} // namespace
