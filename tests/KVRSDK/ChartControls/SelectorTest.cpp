/*
 * Checks the star rating control: which star a click or a hover picks, when the parent hears of
 * it, and what is painted. The tests run on a manual clock, so the delayed message to the parent
 * and the end of the hover preview come only when a test advances the time. Clicks go in as
 * simulated mouse events, and the parent logs each rating message it receives for comparison with
 * the control's own state. Most tests use a window 140 wide, which makes cells of 20 with a free
 * half cell of 10 at each end.
 */
#include "KVRSDK/ChartControls/Selector.h"

#include "KVRSDK/Charts/KVRChart.h"
#include "tests/KVRSDK/Controls/NotifyLog.h"
#include "platform/gfx/Bitmap.h"
#include "platform/win/TimerService.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A parent that logs WM_SELECTOR_CHANGED.
class RatingParent : public kvrcontroltest::NotifyLog {
public:
    // The first value is the control's id and the second the rating, in the order of arrival.
    std::vector<std::pair<WPARAM, LPARAM>> ratings;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SELECTOR_CHANGED)
            ratings.emplace_back(wParam, lParam);
        // The base class still sees the message, so its own log stays complete.
        return NotifyLog::WindowProc(message, wParam, lParam);
    }
};

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Create(300, 100)); }
    template <typename S> std::unique_ptr<S> Make(int width, int height = 20) {
        auto selector = std::make_unique<S>();
        // An EXPECT is needed here, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(selector->Create(QString(), "CSelector", WS_CHILD | WS_VISIBLE,
                                     CRect(0, 0, width, height), &parent, 11003));
        return selector;
    }
    void ClickAt(CWnd& selector, int x) {
        QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(x, 10));
        // The parent is told by a timer and not during the click, so the clock must move before
        // the log is read.
        platform::TimerService::advance(10);
    }
    // Declared before the parent, so the manual clock is in place before that window is made and
    // until after it is gone.
    platform::ManualClockScope clock;
    RatingParent parent;
};

TEST_F(SelectorTest, ClicksPickTheStarUnderThePointer) {
    struct Case {
        bool centred; // CSelector (7 cells) or CSelector2 (6 cells)
        int width, x, selection;
    };
    // With seven cells, star n begins at 10 + 20 * (n - 1), so x = 65 is 2.75 cells in and picks
    // star 3. With six cells there is no free half cell, and star 1 begins at 0.
    const Case cases[] = {
        {true, 140, 65, 3},  // right half of the third star: 10 + 2 * 20 + 15
        {false, 120, 55, 3}, // the same in six cells
        {true, 140, 10, 1},  // the first star's left edge
        {true, 140, 129, 6}, // the last star's right edge
        {false, 120, 0, 1},  {false, 120, 119, 6},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSelectorBase> selector;
        if (c.centred)
            selector = Make<CSelector>(c.width);
        else
            selector = Make<CSelector2>(c.width);
        ClickAt(*selector, c.x);
        EXPECT_EQ(selector->GetSelection(), c.selection) << c.centred << " " << c.x;
        // The log grows from case to case, so only its last entry belongs to the present click.
        ASSERT_FALSE(parent.ratings.empty());
        EXPECT_EQ(parent.ratings.back(), std::make_pair(WPARAM{11003}, LPARAM{c.selection}));
    }
}

TEST_F(SelectorTest, AClickInAFreeHalfCellKeepsTheRatingAndRepeatsItOnlyWhenThereIsOne) {
    auto selector = Make<CSelector>(140);
    // The stars cover x from 10 up to 130, so 5 and 135 both fall outside them.
    ClickAt(*selector, 5); // left free half cell, nothing chosen yet
    EXPECT_EQ(selector->GetSelection(), 0);
    EXPECT_TRUE(parent.ratings.empty());
    ClickAt(*selector, 30);  // star 2
    ClickAt(*selector, 135); // right free half cell
    EXPECT_EQ(selector->GetSelection(), 2);
    // The second entry comes from the click at 135: it picks no star, yet the existing rating 2 is
    // sent again.
    ASSERT_EQ(parent.ratings.size(), 2u);
    EXPECT_EQ(parent.ratings[1].second, 2);
}

TEST_F(SelectorTest, TheParentHearsOfAClickOnlyAfterTheClickIsHandled) {
    auto selector = Make<CSelector>(140);
    // Clicks directly rather than through ClickAt, which would advance the clock and hide the
    // delay. At x = 70 the pointer is exactly three cells past the first star's edge, so star 4 is
    // picked.
    QTest::mouseClick(selector.get(), Qt::LeftButton, {}, QPoint(70, 10));
    EXPECT_EQ(selector->GetSelection(), 4);
    EXPECT_TRUE(parent.ratings.empty());
    platform::TimerService::advance(10);
    EXPECT_EQ(parent.ratings.size(), 1u);
    platform::TimerService::advance(100); // the timer fired once only
    EXPECT_EQ(parent.ratings.size(), 1u);
}

TEST_F(SelectorTest, SetSelectionClampsAndTellsNobody) {
    auto selector = Make<CSelector>(140);
    struct Case {
        int given, kept;
    };
    // 9 is cut to the six stars and -3 to 0, which stands for no rating.
    for (const Case c : {Case{9, 6}, Case{-3, 0}, Case{4, 4}, Case{0, 0}}) {
        selector->SetSelection(c.given);
        EXPECT_EQ(selector->GetSelection(), c.kept) << c.given;
    }
    // Gives a wrongly started timer time to fire before the log is found empty.
    platform::TimerService::advance(50);
    EXPECT_TRUE(parent.ratings.empty());
    // Values set before the window exists are reset by its creation.
    CSelector early;
    early.SetSelection(5);
    early.SetValue2(3, FALSE);
    ASSERT_TRUE(early.Create(QString(), "CSelector", WS_CHILD, CRect(0, 0, 70, 10), &parent, 11000));
    // Creation has to clear both values, so a page must set them after Create.
    EXPECT_EQ(early.GetSelection(), 0);
    EXPECT_EQ(early.GetValue2(), 0);
}

TEST_F(SelectorTest, TheSecondPressOfADoubleClickChangesNothing) {
    auto selector = Make<CSelector>(140);
    ClickAt(*selector, 100); // star 5: 90 to 110
    parent.ratings.clear();
    // The message is sent directly, with x = 15 over star 1. If it counted as a click, the rating
    // would fall from 5 to 1.
    selector->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(15, 10));
    platform::TimerService::advance(10);
    EXPECT_EQ(selector->GetSelection(), 5);
    EXPECT_TRUE(parent.ratings.empty());
}

TEST_F(SelectorTest, ThePreviewFollowsThePointerAndEndsSoonAfterItLeaves) {
    auto selector = Make<CSelector>(140);
    // The real cursor is placed over the star too, because the end of this test moves only the
    // cursor and expects the preview to notice.
    QCursor::setPos(selector->mapToGlobal(QPoint(50, 10)));
    QTest::mouseMove(selector.get(), QPoint(50, 10));
    EXPECT_EQ(selector->GetHoverCell(), 3);
    QTest::mouseMove(selector.get(), QPoint(3, 10));
    EXPECT_EQ(selector->GetHoverCell(), 0); // off the strip, still in the window
    QTest::mouseMove(selector.get(), QPoint(125, 10));
    EXPECT_EQ(selector->GetHoverCell(), 6);
    QCursor::setPos(QPoint(-400, -400)); // gone without another mouse message
    // No event reports the departure, so the preview can end only through a timer, within these
    // 100 ms.
    platform::TimerService::advance(100);
    EXPECT_EQ(selector->GetHoverCell(), 0);
}

// The colour at the centre of each of the six stars of a 140 x 20 row.
std::vector<QColor> starCentres(CSelectorBase& selector) {
    Gdiplus::Bitmap picture(140, 20, PixelFormat32bppPARGB);
    {
        // The block ends the drawing object before the pixels are read.
        Gdiplus::Graphics g(&picture);
        // An opaque white ground gives the faint grey stars a fixed colour to be compared with.
        g.Clear(Gdiplus::Color(255, 255, 255));
        selector.DrawStars(&g, 140.0f, 20.0f);
    }
    const QImage image = picture.qimage().convertToFormat(QImage::Format_ARGB32);
    std::vector<QColor> colours;
    // Star j, counted from 0, begins at 10 + 20 * j, so its centre is 10 further on: 20 for the
    // first and 120 for the last.
    for (int j = 0; j < 6; ++j)
        colours.push_back(image.pixelColor(20 + 20 * j, 10));
    return colours;
}

TEST_F(SelectorTest, TheFirstStarsOfTheRatingAreYellowAndTheOthersFaintGrey) {
    auto selector = Make<CSelector>(140);
    // No star, some stars and all stars, so both ends of the yellow part are covered.
    for (int rating : {0, 2, 6}) {
        selector->SetSelection(rating);
        const std::vector<QColor> centres = starCentres(*selector);
        for (int j = 0; j < 6; ++j) {
            if (j < rating)
                EXPECT_EQ(centres[static_cast<size_t>(j)], QColor(255, 255, 0)) << rating << " " << j;
            else
                EXPECT_TRUE(kvrcontroltest::Near(centres[static_cast<size_t>(j)], QColor(225, 225, 225), 6))
                    << rating << " " << j;
        }
    }
}

TEST_F(SelectorTest, SelectorsPaintOverACopyOfTheirChartsCanvas) {
    CKVRChart chart;
    ASSERT_TRUE(chart.Create(QString(), "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 90), &parent, 500));
    chart.SetTitle("Questions", Gdiplus::Color(60, 60, 60), 0, nullptr);
    // Rendering creates the canvas that the selector copies its background from, so it comes
    // before any shot.
    chart.Render();
    CSelector selector;
    ASSERT_TRUE(selector.Create(QString(), "CSelector", WS_CHILD | WS_VISIBLE, CRect(40, 30, 250, 60), &chart,
                                11001));
    selector.SetSelection(4);
    // The selector is 210 wide, so its cells are 30 and the first star starts at 15. At x = 80 the
    // pointer is 65 past that, in the third cell.
    QCursor::setPos(selector.mapToGlobal(QPoint(80, 15)));
    QTest::mouseMove(&selector, QPoint(80, 15));
    const QImage whole = kvrcontroltest::Shot(chart, "selector.png");
    const QImage own = kvrcontroltest::Shot(selector);
    // Beside the stars (in the free half cell) the selector shows the chart's canvas.
    const QImage canvas = chart.GetCanvas()->qimage().convertToFormat(QImage::Format_ARGB32);
    // The selector sits at (40, 30) in the chart, so its pixel (3, 3) must match the canvas at
    // (43, 33).
    EXPECT_EQ(own.pixelColor(3, 3), canvas.pixelColor(43, 33));
    EXPECT_EQ(whole.pixelColor(40 + 30, 30 + 15), QColor(255, 255, 0)); // star 1: cells of 30 from x = 15
    // The preview holds star 3 while the rating stays 4, so hovering does not overwrite the
    // choice.
    EXPECT_EQ(selector.GetHoverCell(), 3);

    // A chart without a canvas yet: only the stars are drawn.
    CKVRChart empty;
    ASSERT_TRUE(empty.Create(QString(), "empty", WS_CHILD, CRect(0, 0, 0, 0), &parent, 501));
    CSelector2 lone;
    ASSERT_TRUE(
        lone.Create(QString(), "CSelector", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), &empty, 11002));
    lone.SetSelection(1);
    // With nothing to copy, it is enough that painting completes and yields a picture.
    EXPECT_FALSE(kvrcontroltest::Shot(lone).isNull());
}

} // namespace
