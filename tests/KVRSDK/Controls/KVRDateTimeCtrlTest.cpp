/*
 * Drives a date picker through typing, pointer moves and a hand-advanced clock, and checks its
 * date, its notifications, its hover state and its painted button. The fixture puts the picker in
 * a logging parent and sets the format and a known date before each test. Pointer tests take the
 * button's rectangle from the picker itself, so they don't depend on its exact place. Picture
 * tests compare whole faces or count pixels of a tint inside that rectangle.
 */
#include "KVRSDK/Controls/KVRDateTimeCtrl.h"

#include "NotifyLog.h"
#include "platform/win/TimerService.h"

#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The control painted over a fixed colour. A window keeps whatever it leaves
// unpainted (the corners the date field's rounded frame skips), so a plain
// grab holds stale memory there and two grabs of the same face differ.
QImage Face(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    // Magenta gives the unpainted pixels one known value, so two renderings of an unchanged
    // control are equal pixel by pixel.
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels of two images of one size differ.
int DifferentPixels(const QImage& a, const QImage& b) {
    // Both loops run over the size of `a`, so the caller must make sure first that `b` is equally
    // large.
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return different;
}

class KVRDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(300, 100));
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 36), &parent, 1002));
        picker.SetFormat("dd.MM.yyyy");
        picker.SetTime(COleDateTime(1975, 3, 9, 0, 0, 0));
    }
    // The rectangle serves both as pointer positions in DateWidget and as pixel positions in
    // pictures of the picker, so the two must share an origin.
    CRect Button() {
        DATETIMEPICKERINFO info{};
        picker.GetDateTimePickerInfo(&info);
        return CRect(info.rcButton);
    }
    void MoveTo(CPoint point) {
        // The cursor is really moved as well as the event sent, because the hover poll goes by
        // where the cursor is, not by the last mouse message.
        QCursor::setPos(picker.DateWidget()->mapToGlobal(QPoint(point.x, point.y)));
        QTest::mouseMove(picker.DateWidget(), QPoint(point.x, point.y));
    }
    kvrcontroltest::NotifyLog parent;
    CKVRDateTimeCtrl picker;
};

TEST_F(KVRDateTimeTest, TypingADateChangesItAndTellsTheParent) {
    picker.DateWidget()->setFocus();
    picker.DateWidget()->setSelectedSection(QDateTimeEdit::DaySection);
    // With the day section selected, the typed digits replace only the 9 of 9 March 1975; month
    // and year must survive.
    QTest::keyClicks(picker.DateWidget(), "21");
    COleDateTime date;
    ASSERT_TRUE(picker.GetTime(date));
    EXPECT_EQ(date.GetYear(), 1975);
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetDay(), 21);
    EXPECT_EQ(parent.Codes().back(), DTN_DATETIMECHANGE);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date is refused and the picker keeps the one it had, which the second GetTime
    // confirms.
    EXPECT_FALSE(picker.SetTime(invalid));
    ASSERT_TRUE(picker.GetTime(date));
    EXPECT_EQ(date.GetDay(), 21);
}

TEST_F(KVRDateTimeTest, AnUnknownPictureLeavesTheStandardFace) {
    const QImage before = Face(picker);
    EXPECT_FALSE(picker.SetButtonImage(99999, Gdiplus::Color(0, 0, 255), Gdiplus::Color(255, 0, 0),
                                       Gdiplus::Color(0, 255, 0)));
    const QImage after = Face(picker);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(DifferentPixels(after, before), 0);
}

TEST_F(KVRDateTimeTest, HoverFollowsThePointerOverTheButtonAndEndsSoonAfterItLeaves) {
    // Time moves only through advance() here, so the hover poll runs at exact moments and the test
    // never waits.
    platform::ManualClockScope clock;
    const CRect button = Button();
    MoveTo(button.CenterPoint());
    EXPECT_TRUE(picker.IsHovered());
    platform::TimerService::advance(250); // still there: the poll keeps the hover
    EXPECT_TRUE(picker.IsHovered());
    // Onto the text part of the picker.
    MoveTo(CPoint(5, 5));
    platform::TimerService::advance(100);
    EXPECT_FALSE(picker.IsHovered());
    // Leaving without a further mouse message: the poll notices within 100 ms.
    MoveTo(button.CenterPoint());
    // Only the cursor moves, without an event to the widget, so nothing but the poll can end the
    // hover.
    QCursor::setPos(QPoint(-500, -500));
    platform::TimerService::advance(100);
    EXPECT_FALSE(picker.IsHovered());
}

TEST_F(KVRDateTimeTest, TheButtonPictureIsASilhouetteInTheTintOfTheHoverState) {
    // As the counts below show, the first colour fills the button, the second tints the idle
    // picture and the third the hovered one.
    ASSERT_TRUE(picker.SetButtonImage(320, Gdiplus::Color(0, 0, 255), Gdiplus::Color(255, 0, 0),
                                      Gdiplus::Color(0, 160, 0)));
    const CRect button = Button();
    auto count = [&](const QImage& shot, auto test) {
        int n = 0;
        for (int y = button.top; y < button.bottom; ++y)
            for (int x = button.left; x < button.right; ++x)
                n += test(shot.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // The limit for green is lower than for the others because the hover tint has a green value of
    // 160, not 255.
    auto green = [](QColor c) { return c.green() > 120 && c.red() < 60 && c.blue() < 60; };
    auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    const QImage idle = kvrcontroltest::Shot(picker, "datepicker.png");
    EXPECT_GT(count(idle, red), 4);
    EXPECT_GT(count(idle, blue), 4); // the button's fill around the silhouette
    EXPECT_EQ(count(idle, green), 0);
    MoveTo(button.CenterPoint());
    const QImage hovered = kvrcontroltest::Shot(picker, "datepicker_hover.png");
    EXPECT_GT(count(hovered, green), 4);
    EXPECT_EQ(count(hovered, red), 0);
}

} // namespace
