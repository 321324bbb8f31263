/*
 * Checks owner-drawn menus in two ways. Most tests call MeasureItem and DrawItem directly with
 * hand-made structures and look at the resulting sizes and pixels. The last one opens real popups
 * and examines them from a timer while TrackPopupMenu is still running. The item data is passed as
 * a raw pointer throughout, so it has to outlive each draw and each open popup.
 */
#include "KVRSDK/Controls/KVRMenu.h"

#include "KVRSDK/ImageHelpers.h"
#include "NotifyLog.h"
#include "platform/gfx/Graphics.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>
#include <gtest/gtest.h>

namespace {

// One item painted into a picture that starts out in `background`.
QImage paintItem(CKVRMenu& menu, UINT id, UINT action, UINT state, const KVRMenuItemData* data,
                 QColor background = Qt::red, QSize size = QSize(200, 30)) {
    QImage picture(size, QImage::Format_ARGB32);
    // The starting colour shows what a draw left alone: whatever still has it was not painted, and
    // a translucent overlay lets it shine through.
    picture.fill(background);
    QPainter painter(&picture);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = id;
    draw.itemAction = action;
    draw.itemState = state;
    // The device context of this platform layer is a QPainter, so the item paints straight into
    // the picture.
    draw.hDC = &painter;
    draw.rcItem = CRect(0, 0, size.width(), size.height());
    draw.itemData = reinterpret_cast<ULONG_PTR>(data);
    menu.DrawItem(&draw);
    // Painting must be finished before the image is handed out.
    painter.end();
    return picture;
}

// Looks at the darker of red and green, so text counts as ink while the pale body, at about 225
// and above, does not. QRect's bottom and right are inclusive, hence the <= in both loops.
bool hasInk(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::min(image.pixelColor(x, y).red(), image.pixelColor(x, y).green()) < 150)
                return true;
    return false;
}

TEST(KVRMenu, ScoresPickTheirBadge) {
    struct Case {
        float score;
        UINT badge;
    };
    // The cases sit on both sides of each limit: 33 still belongs to the first badge and 66 to the
    // second, while any score below zero has none.
    const Case cases[] = {{-1.0f, 0},   {-0.01f, 0},  {0.0f, 417},   {33.0f, 417},
                          {33.5f, 418}, {66.0f, 418}, {66.01f, 419}, {100.0f, 419}};
    for (const Case& c : cases)
        EXPECT_EQ(CKVRMenu::BadgeFor(c.score), c.badge) << c.score;
}

TEST(KVRMenu, ItemsAnswerTheSizeOfTheirLookAndKind) {
    struct Case {
        int look;
        UINT id;
        bool withData;
        UINT width, height;
    };
    // In the badge look, an item with data is 200 x 30, or 100 x 24 if its id is 0. The numbered
    // and text looks take the size set with SetItemSize instead.
    const Case cases[] = {
        {CKVRMenu::LookBadge, 5, true, 200, 30},     {CKVRMenu::LookBadge, 0, true, 100, 24},
        {CKVRMenu::LookBadge, 5, false, 1, 2},       {CKVRMenu::LookFlatBadge, 5, true, 200, 30},
        {CKVRMenu::LookNumbered, 5, false, 150, 22}, {CKVRMenu::LookText, 0, true, 150, 22},
    };
    KVRMenuItemData data;
    for (const Case& c : cases) {
        CKVRMenu menu(c.look);
        menu.SetItemSize(150, 22);
        // Width and height start at 1 and 2, so the badge item without data, which expects just
        // these values, shows that MeasureItem left them untouched.
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, c.id,
                                  1,        2, c.withData ? reinterpret_cast<ULONG_PTR>(&data) : 0};
        menu.MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, c.width) << c.look << " " << c.id;
        EXPECT_EQ(measure.itemHeight, c.height) << c.look << " " << c.id;
    }
}

TEST(KVRMenu, TheLookArgumentFallsBackToTheBadgeLook) {
    struct Case {
        int given, look;
    };
    // Only 0 to 3 are looks; a value above or below that range ends up as 0.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{-2, 0}})
        EXPECT_EQ(CKVRMenu(c.given).GetLook(), c.look) << c.given;
}

TEST(KVRMenu, BodiesHighlightsAndTheDefaultItemPaintAsTheirStateSays) {
    CKVRMenu menu;
    const KVRMenuItemData data{QStringLiteral("14:05\nSecond line"), 50.0f};
    // A full draw of a plain item: grey at the top turning white at the bottom.
    const QImage plain = paintItem(menu, 7, ODA_DRAWENTIRE, 0, &data);
    // Column 190 is far to the right of the badge and the short text, so it shows the body alone.
    EXPECT_NEAR(plain.pixelColor(190, 1).red(), 225, 6);
    EXPECT_GT(plain.pixelColor(190, 28).red(), 245);
    EXPECT_EQ(plain.pixelColor(190, 28).green(), plain.pixelColor(190, 28).red());
    // The default item is white inside its blue frame.
    const QImage deflt = paintItem(menu, 7, ODA_DRAWENTIRE, ODS_DEFAULT, &data);
    EXPECT_EQ(deflt.pixelColor(190, 15), QColor(255, 255, 255));
    EXPECT_TRUE(kvrcontroltest::Near(deflt.pixelColor(0, 15), QColor(60, 127, 177), 8));
    // Highlighted: the translucent blue overlay over the body.
    const QImage lit = paintItem(menu, 7, ODA_DRAWENTIRE, ODS_SELECTED, &data);
    // The overlay takes away red but keeps blue high, so a drop in red with blue above 240 tells a
    // highlight from a merely darker body.
    EXPECT_LT(lit.pixelColor(190, 20).red(), plain.pixelColor(190, 20).red() - 30);
    EXPECT_GT(lit.pixelColor(190, 20).blue(), 240);
    const QImage litDefault = paintItem(menu, 7, ODA_DRAWENTIRE, ODS_SELECTED | ODS_DEFAULT, &data);
    EXPECT_LT(litDefault.pixelColor(190, 20).red(), 200);
    // A selection change to selected adds the overlay only: what was there shows through.
    const QImage overlayOnly = paintItem(menu, 7, ODA_SELECT, ODS_SELECTED, &data, Qt::red);
    // Some of the red start colour must survive; a repainted body would have raised green far
    // above 120.
    EXPECT_GT(overlayOnly.pixelColor(190, 20).red(), 100);
    EXPECT_LT(overlayOnly.pixelColor(190, 20).green(), 120);
    // Moving the highlight away repaints the body without it.
    const QImage away = paintItem(menu, 7, ODA_SELECT, 0, &data, Qt::red);
    EXPECT_EQ(away.pixelColor(190, 20), plain.pixelColor(190, 20));
}

TEST(KVRMenu, TheBadgeOfTheScoreSitsCentredInTheLeftSquareAtItsOwnSize) {
    struct Case {
        float score;
        UINT badge;
    };
    CKVRMenu menu;
    for (const Case c : {Case{20.0f, 417}, Case{50.0f, 418}, Case{80.0f, 419}}) {
        // Without the picture there is nothing to compare with, so the test is skipped rather than
        // failed.
        std::unique_ptr<Gdiplus::Bitmap> badge(LoadPngResource(c.badge));
        if (!badge)
            GTEST_SKIP() << "badge picture " << c.badge << " is not among the program's pictures";
        const KVRMenuItemData scored{QString(), c.score};
        // A score of -1 selects no badge, which leaves the bare body as the base of the expected
        // picture.
        const KVRMenuItemData none{QString(), -1.0f};
        const QImage item = paintItem(menu, 7, ODA_DRAWENTIRE, 0, &scored, Qt::white);
        // The same body without a badge, with the badge drawn where it belongs.
        QImage expected = paintItem(menu, 7, ODA_DRAWENTIRE, 0, &none, Qt::white);
        {
            QPainter painter(&expected);
            Gdiplus::Graphics g(&painter);
            // The height alone sets both offsets: a badge 16 pixels high would start at (30 - 16)
            // / 2 = 7 from the left and the top. Drawing without a target size keeps its own size.
            const int side = static_cast<int>(badge->GetHeight());
            g.DrawImage(badge.get(), (30 - side) / 2, (30 - side) / 2);
        }
        // The images are compared pixel by pixel, so a badge shifted by one pixel or scaled fails.
        EXPECT_EQ(item, expected) << c.score;
    }
}

TEST(KVRMenu, TwoLineItemsSplitAtTheFirstLineFeed) {
    CKVRMenu menu;
    struct Case {
        const char* text;
        bool secondLine;
    };
    // The second text ends right after its line feed; it still counts as two lines, but the lower
    // one must stay empty.
    for (const Case c : {Case{"First\nSecond", true}, Case{"First\n", false}}) {
        const KVRMenuItemData data{QString::fromUtf8(c.text), -1.0f};
        const QImage item = paintItem(menu, 3, ODA_DRAWENTIRE, 0, &data, Qt::white);
        // Both areas start at x = 30, beyond the badge square; the first covers rows 2 to 13, the
        // second rows 16 to 28.
        EXPECT_TRUE(hasInk(item, QRect(30, 2, 100, 12))) << c.text;
        EXPECT_EQ(hasInk(item, QRect(30, 16, 100, 13)), c.secondLine) << c.text;
    }
}

TEST(KVRMenu, TheFlatAndTextLooksFillWithTheirColours) {
    CKVRMenu flat(CKVRMenu::LookFlatBadge);
    const KVRMenuItemData data{QStringLiteral("x"), -1.0f};
    // The picture starts out red, so white here proves the look filled the item itself.
    EXPECT_EQ(paintItem(flat, 1, ODA_DRAWENTIRE, 0, &data).pixelColor(190, 15), QColor(255, 255, 255));
    EXPECT_EQ(paintItem(flat, 1, ODA_DRAWENTIRE, ODS_DEFAULT, &data).pixelColor(190, 15),
              QColor(144, 183, 238));
    EXPECT_EQ(paintItem(flat, 1, ODA_DRAWENTIRE, ODS_SELECTED | ODS_DEFAULT, &data).pixelColor(190, 15),
              QColor(216, 232, 255));

    CKVRMenu text(CKVRMenu::LookText);
    const QString label = QStringLiteral("Label");
    // The text look reads its item data as a QString and not as a KVRMenuItemData; the cast only
    // fits the pointer to paintItem's parameter.
    const auto* asData = reinterpret_cast<const KVRMenuItemData*>(&label);
    EXPECT_EQ(paintItem(text, 1, ODA_DRAWENTIRE, ODS_SELECTED, asData).pixelColor(190, 15),
              QColor(98, 98, 98));
    EXPECT_EQ(paintItem(text, 1, ODA_DRAWENTIRE, 0, nullptr).pixelColor(190, 15), QColor(Qt::red)); // nothing
}

TEST(KVRMenu, ItemsWithoutDataAreNotPaintedInsteadOfCrashing) {
    CKVRMenu menu;
    const QImage item = paintItem(menu, 3, ODA_DRAWENTIRE, 0, nullptr, Qt::red);
    // Unlike the text look, which paints nothing without data, the badge look must still cover the
    // red start colour.
    EXPECT_NE(item.pixelColor(190, 15), QColor(Qt::red)); // the body still shows
}

TEST(KVRMenu, ThePopupOpensWithItsOwnerDrawnYearsAndRecords) {
    kvrcontroltest::NotifyLog owner;
    ASSERT_TRUE(owner.Create(300, 200));
    CKVRMenu years, months;
    ASSERT_TRUE(years.CreatePopupMenu());
    ASSERT_TRUE(months.CreatePopupMenu());
    // The menus keep only the addresses of these records, so they are declared ahead of the
    // popups' use and live to the end of the test.
    const KVRMenuItemData record1{QStringLiteral("Today 09:12\nRR 812 ms"), 80.0f};
    const KVRMenuItemData record2{QStringLiteral("Yesterday 18:40\nRR 760 ms"), 20.0f};
    const KVRMenuItemData monthData{QStringLiteral("March"), 50.0f};
    months.AppendMenuData(0, 101, reinterpret_cast<ULONG_PTR>(&record1));
    months.AppendMenuData(0, 102, reinterpret_cast<ULONG_PTR>(&record2));
    months.SetDefaultItem(101);
    // With MF_POPUP, the id argument carries the handle of the sub-menu, so this entry opens
    // `months` and has no command of its own.
    years.AppendMenuData(MF_POPUP, reinterpret_cast<UINT_PTR>(months.GetSafeHmenu()),
                         reinterpret_cast<ULONG_PTR>(&monthData));
    years.AppendMenuData(0, 103, reinterpret_cast<ULONG_PTR>(&record2));

    QImage shot;
    // TrackPopupMenu doesn't return until the menu closes, so the check is queued beforehand and
    // runs from the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        auto* month = qobject_cast<QWidgetAction*>(open->actions().at(0));
        ASSERT_NE(month, nullptr);
        // The entry that opens the sub-menu gets the small size, 100 x 24, not the 200 x 30 of a
        // record.
        EXPECT_EQ(month->defaultWidget()->size(), QSize(100, 24));
        // The highlight is set before the grab, so the picture shows an item in its selected
        // state.
        open->setActiveAction(open->actions().at(1));
        shot = open->grab().toImage();
        // Triggering the action closes the menu and makes its command, 103, the return value
        // below.
        open->actions().at(1)->trigger();
    });
    EXPECT_EQ(years.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner), 103);
    shot.save("menu.png");
    // The popup must be at least as wide as its widest item, the record of 200 pixels.
    EXPECT_EQ(shot.width() >= 200, true);

    // The records' sub-menu, shown on its own with the default item and the highlight.
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        open->setActiveAction(open->actions().at(1));
        shot = open->grab().toImage();
        // Closes the menu without a choice, so TrackPopupMenu answers 0 and the call below can
        // return.
        CMenu::EndMenu();
    });
    EXPECT_EQ(months.TrackPopupMenu(TPM_RETURNCMD, 20, 20, &owner), 0);
    shot.save("menu_records.png");
}

} // namespace
