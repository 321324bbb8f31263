/*
 * Opens popup menus through TrackPopupMenu and checks which command comes back, how owner-drawn
 * items are painted and how sub-menus open by mouse and keys. Tracking blocks until the menu
 * closes, so a test passes its steps as a callback, which a timer runs while the menu is open.
 * There the test works on the live QMenu, where owner-drawn items appear as QWidgetAction objects
 * with a widget of their own. The choice comes back as the return value or, without TPM_RETURNCMD,
 * as a command posted to the owner window.
 */
#include "platform/win/Menu.h"

#include "platform/win/Wnd.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A menu whose owner-drawn items are 120 x 20 and record their paints.
class RecordingMenu : public CMenu {
public:
    std::vector<DRAWITEMSTRUCT> drawn;
    // This size becomes the size of the item's widget and of the rectangle passed to DrawItem.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
        measure->itemWidth = 120;
        measure->itemHeight = 20;
    }
    void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
};

// Runs `inside` once the menu is open and answers TrackPopupMenu's result.
BOOL trackWith(CMenu& menu, CWnd* window, UINT flags, const std::function<void(QMenu*)>& inside) {
    // Has to be armed before the blocking call below. It fires only once an event loop runs, which
    // is the one that tracks the menu.
    QTimer::singleShot(0, [inside] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        // A failed ASSERT inside the callback returns from the callback alone, so EndMenu still
        // runs and the tracking ends.
        inside(open);
        // Closes the menu if the callback chose nothing; TrackPopupMenu then answers 0.
        CMenu::EndMenu();
    });
    return menu.TrackPopupMenu(flags, 10, 10, window);
}

// The window a menu is tracked from; it logs the commands posted to it.
class OwnerWnd : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word of wParam holds the command id.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            window.CreateEx(0, QString(), "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        // Created first because the last entry of the main menu needs its handle. The positions
        // used in the tests are 0 owner-drawn, 1 separator, 2 plain and 3 sub-menu.
        ASSERT_TRUE(sub.CreatePopupMenu());
        ASSERT_TRUE(sub.AppendMenu(MF_STRING, 31, "inner"));
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenuData(0, 11, 0xA1));
        ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, 12, "plain"));
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), "more"));
    }
    OwnerWnd window;
    RecordingMenu menu;
    CMenu sub;
};

TEST_F(MenuTest, ItemsKeepTheirIdsSubMenusAndDefault) {
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(menu.GetMenuItemID(0), 11u);
    // An item that opens a sub-menu has no command id and answers all bits set, the same value
    // that stands for no default item below.
    EXPECT_EQ(menu.GetMenuItemID(3), 0xFFFFFFFFu);
    EXPECT_EQ(menu.GetSubMenu(3), &sub);
    EXPECT_EQ(menu.GetDefaultItem(0), 0xFFFFFFFFu);
    EXPECT_TRUE(menu.SetDefaultItem(12));
    // The default was set by id 12 and is read by position here, hence 2.
    EXPECT_EQ(menu.GetDefaultItem(0, TRUE), 2u);
    EXPECT_FALSE(menu.SetDefaultItem(99));
    // A handle that is no menu is refused as a sub-menu.
    EXPECT_FALSE(menu.AppendMenu(MF_POPUP, 0x1234, "bad"));
    // A menu inside itself would nest without end, so it is refused as well.
    EXPECT_FALSE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.GetSafeHmenu()), "self"));
    CMenu gone;
    gone.CreatePopupMenu();
    // Kept from before the destruction, so that the lookup is made with a handle that was valid
    // once.
    const HMENU handle = gone.GetSafeHmenu();
    gone.DestroyMenu();
    EXPECT_EQ(CMenu::FromHandle(handle), nullptr);
}

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheMenu) {
    menu.SetDefaultItem(0, TRUE);
    trackWith(menu, &window, TPM_RETURNCMD, [&](QMenu* open) {
        auto* item = qobject_cast<QWidgetAction*>(open->actions().at(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->defaultWidget()->size(), QSize(120, 20));
        // Makes the item selected before grab() forces a paint, so that ODS_SELECTED shows up in
        // the record.
        open->setActiveAction(item);
        item->defaultWidget()->grab();
    });
    ASSERT_FALSE(menu.drawn.empty());
    // Earlier paints may have happened before the item was active; only the last one is sure to
    // show both states.
    const DRAWITEMSTRUCT& last = menu.drawn.back();
    EXPECT_EQ(last.CtlType, ODT_MENU);
    EXPECT_EQ(last.itemID, 11u);
    EXPECT_EQ(last.itemData, 0xA1u);
    EXPECT_EQ(last.itemState & (ODS_SELECTED | ODS_DEFAULT), ODS_SELECTED | ODS_DEFAULT);
    EXPECT_EQ(CRect(last.rcItem), CRect(0, 0, 120, 20));
}

TEST_F(MenuTest, TheChosenCommandIsAnsweredOrPosted) {
    struct Case {
        int position; // action to trigger
        UINT expected;
    };
    // Position 1 is the separator and has no command. Each case opens the menu anew.
    for (const Case c : {Case{0, 11}, Case{2, 12}}) {
        const BOOL chosen = trackWith(menu, &window, TPM_RETURNCMD,
                                      [&](QMenu* open) { open->actions().at(c.position)->trigger(); });
        EXPECT_EQ(static_cast<UINT>(chosen), c.expected);
    }
    // Closed without a choice.
    EXPECT_EQ(trackWith(menu, &window, TPM_RETURNCMD, [](QMenu*) {}), 0);
    // Without TPM_RETURNCMD the command is posted to the window.
    EXPECT_EQ(trackWith(menu, &window, 0,
                        [&](QMenu* open) {
                            QTest::keyClick(open, Qt::Key_Down);
                            // Sets the item directly, so the Return key chooses position 2
                            // wherever the Down key had landed.
                            open->setActiveAction(open->actions().at(2));
                            QTest::keyClick(open, Qt::Key_Return);
                        }),
              TRUE);
    EXPECT_TRUE(window.commands.empty()); // posted, not sent
    // Delivers the posted command; until then the owner's list has to stay empty.
    QApplication::processEvents();
    EXPECT_EQ(window.commands, std::vector<UINT>{12});
}

TEST_F(MenuTest, AnOwnerDrawnSubMenuItemOpensItsMenuOnHoverAndItsChoiceCounts) {
    RecordingMenu outer;
    ASSERT_TRUE(outer.CreatePopupMenu());
    // Nests the fixture's menu in a second one, so a choice has to travel through two levels to
    // reach the caller.
    ASSERT_TRUE(outer.AppendMenuData(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.GetSafeHmenu()), 0xB1));
    ASSERT_TRUE(outer.AppendMenuData(0, 21, 0xB2));
    const BOOL chosen = trackWith(outer, &window, TPM_RETURNCMD, [&](QMenu* open) {
        auto* item = qobject_cast<QWidgetAction*>(open->actions().at(0));
        ASSERT_NE(item, nullptr);
        // Sent straight to the item widgets, so hovering is tested without moving the real
        // pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(item->defaultWidget(), &enter);
        auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // If the hover had opened nothing, the active popup would still be the outer menu.
        ASSERT_NE(sub, open);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isVisible());
        // Moving on to the next item closes the sub-menu again.
        auto* next = qobject_cast<QWidgetAction*>(open->actions().at(1));
        QApplication::sendEvent(next->defaultWidget(), &enter);
        EXPECT_FALSE(sub->isVisible());
        QApplication::sendEvent(item->defaultWidget(), &enter);
        // Asked for again after reopening instead of relying on the earlier pointer.
        sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        auto* record = qobject_cast<QWidgetAction*>(sub->actions().at(0));
        ASSERT_NE(record, nullptr);
        QTest::mouseClick(record->defaultWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_EQ(static_cast<UINT>(chosen), 11u); // the owner-drawn first item of the sub-menu
}

TEST_F(MenuTest, OwnerDrawnItemsAreChosenAndOpenedByKeys) {
    // Down onto the owner-drawn first item, then Return.
    EXPECT_EQ(trackWith(menu, &window, TPM_RETURNCMD,
                        [](QMenu* open) {
                            // With no active item, the Down key starts from the top and lands on
                            // position 0.
                            open->setActiveAction(nullptr);
                            QTest::keyClick(open, Qt::Key_Down);
                            QTest::keyClick(open, Qt::Key_Return);
                        }),
              11);
    // Right on an owner-drawn sub-menu item opens its menu, whose record Return chooses.
    RecordingMenu outer;
    ASSERT_TRUE(outer.CreatePopupMenu());
    ASSERT_TRUE(outer.AppendMenuData(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.GetSafeHmenu()), 0xB1));
    const BOOL chosen = trackWith(outer, &window, TPM_RETURNCMD, [](QMenu* open) {
        open->setActiveAction(open->actions().at(0));
        QTest::keyClick(open, Qt::Key_Right);
        auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(sub, open);
        ASSERT_NE(sub, nullptr);
        // Selects the record explicitly, so the test does not depend on whether opening by key
        // already activates the first item.
        sub->setActiveAction(sub->actions().at(0));
        QTest::keyClick(sub, Qt::Key_Return);
    });
    // The outer tracking call answers the id chosen in the inner menu.
    EXPECT_EQ(static_cast<UINT>(chosen), 11u);
}

TEST_F(MenuTest, AnEmptyOrUncreatedMenuDoesNotOpen) {
    CMenu empty;
    // Called without trackWith, as nothing may open: the call has to return at once, both before
    // the menu is created and while it has no items.
    EXPECT_FALSE(empty.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &window));
    empty.CreatePopupMenu();
    EXPECT_FALSE(empty.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &window));
}

} // namespace
