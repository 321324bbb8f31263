// The round meter: its values and number, the animation by the test clock
// (also across the tick counter's wrap), the ring and arc faces by sampled
// pixels, the caption's size and place, the band arcs of the other faces, a
// reader thread feeding five meters while they render, and screenshots of
// the recording page's five meters and of every face.
#include "app/charts/KVRChartRoundMeter.h"

#include "tests/support/charts/ChartFixture.h"

#include <QPainter>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// This must stay equal to the colour meterA passes to SetColor, because the pixel tests look for
// the ring and the caption by this value.
constexpr Rgb kBlueA{48, 168, 255};
constexpr Rgb kLow{210, 84, 0};
constexpr Rgb kMiddle{255, 168, 48};
constexpr Rgb kHigh{39, 174, 97};
constexpr Rgb kNoValueGrey{126, 140, 141};
constexpr int kWidth = 240;
constexpr int kHeight = 280;

Rgb rgbOf(const Gdiplus::Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}

// The recording page's set-up of one meter (texts of our own: the tests load
// no language file).
void pageSetup(CKVRChartRoundMeter& m, const QString& caption, Gdiplus::Color colour, const QString& footer,
               const QString& language) {
    m.SetFrameStyle(3);
    m.SetAccentColor(Gdiplus::Color(96, 192, 0));
    m.SetMargins(9, 9, 9, 30);
    m.SetFooterText(footer.toUpper());
    m.SetLabelFont(QStringLiteral("Arial"), language == QStringLiteral("HE") ? 12.0f : 10.0f,
                   Gdiplus::FontStyleRegular);
    m.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    // The animation test depends on this starting value: it asserts that the first render reads
    // 1.0 before it aims the meter at 0.5.
    m.SetValue(1.0f, FALSE);
    m.SetCaption(caption);
    m.SetColor(colour);
}

void meterA(CKVRChartRoundMeter& m) {
    pageSetup(m, QStringLiteral("A"), Gdiplus::Color(48, 168, 255), QStringLiteral("Balance"),
              QStringLiteral("EN"));
}

// The ring face's dial as the face lays it out, for sampling.
struct Dial {
    double cx, cy, radius;
    // Screen y grows downward, so angles run clockwise: 0 is right, 90 the bottom, 180 left and
    // 270 the top. A radiusShare below 1 samples that much further inside the ring.
    CPoint at(double degrees, double radiusShare = 1.0) const {
        const double a = degrees * std::numbers::pi / 180.0;
        return CPoint(static_cast<int>(std::lround(cx + radius * radiusShare * std::cos(a))),
                      static_cast<int>(std::lround(cy + radius * radiusShare * std::sin(a))));
    }
};
// Example for a plot of 200 x 240 with its top at 0: s is 200, u is 12 and hc is 40, so d is
// min(200, 164) = 164, the centre lies at y 146 and the radius is 76. Without a caption d becomes
// 200, the centre moves up to 124 and the radius grows to 94. These shares must follow the ring
// face's layout, or the samples miss the ring.
Dial ringDial(const CRect& plot, bool caption) {
    const double s = std::min(plot.Width(), plot.Height());
    const double u = 0.06 * s;
    const double hc = caption ? 0.2 * s : 0.0;
    const double d = std::min<double>(plot.Width(), plot.Height() - 3 * u - hc);
    const double top = plot.top + 2 * u + hc;
    return {plot.left + plot.Width() / 2.0, top + d / 2, d / 2 - 0.5 * u};
}

// Pixels of a region near a colour.
int countNear(const QImage& image, const QRect& region, const Rgb& colour, int tolerance = 12) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so <= visits
    // each pixel exactly once.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += Near(RgbAt(image, x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// The rows and columns that hold pixels near a colour, inside a region.
QRect boundsOf(const QImage& image, const QRect& region, const Rgb& colour) {
    // The rectangle starts null, and uniting it with a pixel gives that pixel alone. When nothing
    // matches it stays null and its height is 0, which callers must check before they divide by
    // it.
    QRect bounds;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Near(RgbAt(image, x, y), colour, 30))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect qrect(const CRect& r) {
    // CRect's right and bottom lie one past the area while QRect's lie inside it, so width and
    // height are passed instead of the corners.
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class RoundMeter : public kvrtest::ChartFixture<CKVRChartRoundMeter> {
protected:
    CKVRChartRoundMeter& makeMeter(int width = kWidth, int height = kHeight) {
        return makeChart(width, height, meterA);
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // Lets the animation run to its target and renders.
    void settle(CKVRChartRoundMeter& m) {
        // Five seconds shrink the remaining gap by 0.8 to the power 150, far below the 0.001 at
        // which the meter snaps. Tests can therefore compare the settled value exactly.
        advance(5000);
        m.Render();
    }
};

} // namespace

// --- values and the number ---

TEST_F(RoundMeter, ValueEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(CKVRChartRoundMeter&)> act;
        float shown;
        QString text;
        Rgb colour;
    };
    // Zero and negative input both end at 0.01, while a cleared meter reads 0.0. The last case
    // checks that a new value ends the cleared state.
    const Case cases[] = {
        {"zero shows as 1 %", [](CKVRChartRoundMeter& m) { m.SetValue(0.0f, FALSE); }, 0.01f, "1", kLow},
        {"a negative value too", [](CKVRChartRoundMeter& m) { m.SetValue(-0.5f, FALSE); }, 0.01f, "1", kLow},
        {"a cleared meter shows a dash", [](CKVRChartRoundMeter& m) { m.ClearValue(FALSE); }, 0.0f,
         QStringLiteral("\u2013"), kNoValueGrey},
        {"a value after a clear",
         [](CKVRChartRoundMeter& m) {
             m.ClearValue(FALSE);
             m.SetValue(0.75f, FALSE);
         },
         0.75f, "75", kHigh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartRoundMeter& meter = makeMeter();
        c.act(meter);
        settle(meter);
        EXPECT_FLOAT_EQ(meter.GetCurrentValue(), c.shown);
        // The number is computed from the meter's settled state, not read from pixels. The second
        // argument passes on the cleared state, which selects the dash and the grey.
        const RoundMeterNumber number = RoundMeterNumberOf(meter.GetCurrentValue(), !meter.HasValue());
        EXPECT_EQ(number.text, c.text);
        EXPECT_EQ(rgbOf(number.color), c.colour);
    }
}

TEST_F(RoundMeter, TheNumberIsColouredByBand) {
    struct Case {
        float value;
        Rgb colour;
    };
    // The values sit on both sides of each limit: 0.33 already counts as middle and 0.66 as high,
    // so each band includes its lower limit.
    for (const Case& c : {Case{0.329f, kLow}, Case{0.33f, kMiddle}, Case{0.659f, kMiddle}, Case{0.66f, kHigh},
                          Case{1.0f, kHigh}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rgbOf(RoundMeterNumberOf(c.value, false).color), c.colour);
    }
}

TEST_F(RoundMeter, TheNumbersPixelsAreInItsBandColour) {
    struct Case {
        float value;
        Rgb colour;
    };
    for (const Case& c : {Case{0.2f, kLow}, Case{0.5f, kMiddle}, Case{0.8f, kHigh}}) {
        SCOPED_TRACE(c.value);
        CKVRChartRoundMeter& meter = makeMeter();
        // TRUE puts the meter on its value at once, so the image needs no clock advance.
        meter.SetValue(c.value, TRUE);
        const QImage image = canvasImage(meter);
        const Dial dial = ringDial(plotOf(meter), true);
        // The square reaches 0.6 of the radius to each side and about 0.85 at its corners, so it
        // holds the number but stays short of the ring's sampling radius.
        const int r = static_cast<int>(dial.radius * 0.6);
        const QRect inside(static_cast<int>(dial.cx) - r, static_cast<int>(dial.cy) - r, 2 * r, 2 * r);
        // The narrow tolerance of 8 counts nearly pure colour only, so blended edge pixels do not
        // add to a band. The number must then show more than 40 pixels of its own band and, below,
        // none of the other two.
        EXPECT_GT(countNear(image, inside, c.colour, 8), 40);
        for (const Rgb& other : {kLow, kMiddle, kHigh})
            if (!(other == c.colour)) {
                EXPECT_EQ(countNear(image, inside, other, 8), 0);
            }
    }
}

TEST_F(RoundMeter, AClearedMeterShowsAGreyDashAndAnEmptyRing) {
    CKVRChartRoundMeter& meter = makeMeter();
    meter.ClearValue(TRUE);
    const QImage image = canvasImage(meter);
    const Dial dial = ringDial(plotOf(meter), true);
    const int r = static_cast<int>(dial.radius * 0.6);
    // The dash covers far less area than digits do, hence the lower threshold of 10 pixels.
    EXPECT_GT(countNear(image,
                        QRect(static_cast<int>(dial.cx) - r, static_cast<int>(dial.cy) - r, 2 * r, 2 * r),
                        kNoValueGrey, 8),
              10);
    // Only the 1-pixel outline is left of the ring: its inner side is background.
    EXPECT_FALSE(Near(RgbAt(image, dial.at(180, 0.95).x, dial.at(180, 0.95).y), kBlueA, 40));
}

// --- the animation ---

TEST_F(RoundMeter, TheRingApproachesItsValueByTheClock) {
    // Started once normally and once just before the tick counter wraps.
    for (std::uint64_t start : {std::uint64_t{1000}, (std::uint64_t{1} << 32) - 60}) {
        SCOPED_TRACE(start);
        // The second start is 60 ms before 2^32. The first 50 ms step ends 10 ms short of the wrap
        // and the second crosses it, so the wrap falls between two renders whose values are both
        // checked.
        platform::ManualClockScope wrapClock(start);
        CKVRChartRoundMeter& meter = makeMeter();
        meter.Render();
        const float from = meter.GetCurrentValue();
        ASSERT_FLOAT_EQ(from, 1.0f);
        meter.SetValue(0.5f, FALSE);
        // The gap to the target shrinks by a factor of 0.8 each thirtieth of a second. From 1.0
        // towards 0.5 that gives about 0.858 after 50 ms (0.8 to the power 1.5) and 0.756 after
        // 100 ms (0.8 cubed).
        auto expected = [&](double seconds) { return 0.5 + (from - 0.5) * std::pow(0.8, 30 * seconds); };
        meter.Render();
        // No time has passed since SetValue, so this render must leave the value where it was.
        EXPECT_NEAR(meter.GetCurrentValue(), expected(0.0), 1e-5);
        advance(50);
        meter.Render();
        EXPECT_NEAR(meter.GetCurrentValue(), expected(0.05), 1e-5);
        advance(50);
        meter.Render();
        EXPECT_NEAR(meter.GetCurrentValue(), expected(0.1), 1e-5);
        // Closer than 0.001 it snaps to the value, and stays there.
        advance(900);
        meter.Render();
        // After 1000 ms in total the formula leaves a gap of 0.5 times 0.8 to the power 30, about
        // 0.0006. That is under the snap distance, so the comparison is exact and not a near one.
        EXPECT_EQ(meter.GetCurrentValue(), 0.5f);
        advance(1000);
        meter.Render();
        EXPECT_EQ(meter.GetCurrentValue(), 0.5f);
    }
}

TEST_F(RoundMeter, RedrawLandsOnTheValueAtOnce) {
    CKVRChartRoundMeter& meter = makeMeter();
    meter.SetValue(0.37f, TRUE);
    EXPECT_EQ(meter.GetCurrentValue(), 0.37f);
    // Setting the second value with a redraw must not disturb the first one, which is why the same
    // 0.37 is expected again.
    meter.SetSecondValue(40.0f, TRUE);
    EXPECT_EQ(meter.GetCurrentValue(), 0.37f);
    meter.ClearValue(TRUE);
    EXPECT_EQ(meter.GetCurrentValue(), 0.0f);
}

TEST_F(RoundMeter, AReaderThreadFeedsFiveRenderingMeters) {
    std::vector<CKVRChartRoundMeter*> meters;
    std::vector<std::unique_ptr<CKVRChartRoundMeter>> owned;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(std::make_unique<CKVRChartRoundMeter>());
        meterA(*owned.back());
        // An ASSERT leaves the test function at once. These run before the thread starts, and none
        // may stand between its start and the join, because destroying a std::thread that is still
        // joinable ends the program.
        ASSERT_TRUE(owned.back()->Create(QString(), "KVRMeterControl", WS_CHILD | WS_VISIBLE,
                                         CRect(i * kWidth, 0, (i + 1) * kWidth, kHeight), &parent, 128 + i));
        meters.push_back(owned.back().get());
    }
    std::atomic<bool> done{false};
    std::thread reader([&] {
        // The index picks the meters in turn and clears on multiples of 7, so values and clears
        // are mixed on each meter while the main thread renders.
        for (int i = 0; i < 10000; ++i) {
            CKVRChartRoundMeter* m = meters[i % 5];
            if (i % 7 == 0)
                m->ClearValue(FALSE);
            else
                m->SetValue(static_cast<float>(i % 100) / 100.0f, FALSE);
        }
        // The loop leaves the meters in differing states, some of them possibly cleared. One last
        // value for each gives the checks after the join a fixed result.
        for (CKVRChartRoundMeter* m : meters)
            m->SetValue(0.42f, FALSE);
        done = true;
    });
    int ticks = 0;
    // The main thread renders until the reader is done, and at least three times even if the
    // reader finishes first. Only this thread moves the clock.
    while (!done || ticks < 3) {
        for (CKVRChartRoundMeter* m : meters)
            m->Render();
        advance(platform::kMinTimerIntervalMs);
        ++ticks;
    }
    // The checks wait for the join, so no SetValue or ClearValue can still be running when the
    // meters settle.
    reader.join();
    for (CKVRChartRoundMeter* m : meters) {
        settle(*m);
        EXPECT_TRUE(m->HasValue());
        EXPECT_EQ(m->GetCurrentValue(), 0.42f);
    }
    owned.clear();
}

// --- pixels ---

TEST_F(RoundMeter, TheCreamGradientFillsThePlot) {
    CKVRChartRoundMeter& meter = makeMeter();
    settle(meter);
    const QImage image = canvasImage(meter);
    const CRect plot = plotOf(meter);
    // A column close to the left edge is sampled at top, middle and bottom: the same cream is
    // expected at both ends and a lighter tone halfway. The last row is bottom - 1, because bottom
    // lies outside the plot.
    const int x = plot.left + 3;
    EXPECT_TRUE(Near(RgbAt(image, x, plot.top), {252, 240, 201}, 4)) << RgbAt(image, x, plot.top);
    EXPECT_TRUE(Near(RgbAt(image, x, plot.top + plot.Height() / 2), {252, 251, 248}, 4));
    EXPECT_TRUE(Near(RgbAt(image, x, plot.bottom - 1), {252, 240, 201}, 4))
        << RgbAt(image, x, plot.bottom - 1);
}

TEST_F(RoundMeter, TheRingRunsCounterClockwiseFromTheTop) {
    CKVRChartRoundMeter& meter = makeMeter();
    meter.SetValue(0.5f, TRUE);
    const QImage image = canvasImage(meter);
    const Dial dial = ringDial(plotOf(meter), true);
    // Angles clockwise from three o'clock: the ring starts just left of the
    // top (270), and a half sweep ends at the bottom (90) after passing the
    // left side.
    for (double degrees : {265.0, 180.0, 105.0}) {
        const CPoint p = dial.at(degrees);
        EXPECT_TRUE(Near(RgbAt(image, p.x, p.y), kBlueA, 6)) << degrees << " " << RgbAt(image, p.x, p.y);
    }
    for (double degrees : {75.0, 0.0}) {
        // The samples beyond the sweep sit slightly inside the radius, at 0.97, to miss the thin
        // outline that is drawn in the ring's colour even where the ring is empty.
        const CPoint p = dial.at(degrees, 0.97);
        EXPECT_FALSE(Near(RgbAt(image, p.x, p.y), kBlueA, 60)) << degrees << " " << RgbAt(image, p.x, p.y);
    }
}

TEST_F(RoundMeter, ZeroShowsAOnePercentRing) {
    CKVRChartRoundMeter& meter = makeMeter();
    meter.SetValue(0.0f, TRUE);
    const QImage image = canvasImage(meter);
    const Dial dial = ringDial(plotOf(meter), true);
    // One percent of a full turn is 3.6 degrees, so blue is expected just past the top at 265 and
    // must be gone by 250.
    const CPoint top = dial.at(265);
    EXPECT_TRUE(Near(RgbAt(image, top.x, top.y), kBlueA, 6)) << RgbAt(image, top.x, top.y);
    const CPoint past = dial.at(250, 0.97);
    EXPECT_FALSE(Near(RgbAt(image, past.x, past.y), kBlueA, 60)) << RgbAt(image, past.x, past.y);
}

TEST_F(RoundMeter, AOneCharacterCaptionIsTwiceAsTall) {
    auto captionHeight = [&](const QString& caption) {
        CKVRChartRoundMeter& meter = makeMeter();
        meter.SetCaption(caption);
        meter.ClearValue(TRUE);
        const CRect plot = plotOf(meter);
        const double s = std::min(plot.Width(), plot.Height());
        // The box ends at 0.278 of s, while the dial starts at 0.32 (two units of 0.06 plus the
        // caption's 0.2). The blue outline therefore stays out of the measured height.
        const QRect box(plot.left, plot.top, plot.Width(), static_cast<int>(0.078 * s + 0.2 * s));
        return boundsOf(canvasImage(meter), box, kBlueA).height();
    };
    const int one = captionHeight(QStringLiteral("A"));
    const int two = captionHeight(QStringLiteral("AB"));
    // A height of 0 means no caption pixel was found. The ASSERT stops here before the ratio
    // divides by it.
    ASSERT_GT(two, 0);
    EXPECT_NEAR(static_cast<double>(one) / two, 2.0, 0.25) << one << " and " << two;
}

TEST_F(RoundMeter, AnEmptyCaptionMovesTheDialUpAndLetsItGrow) {
    auto ringBounds = [&](const QString& caption) {
        CKVRChartRoundMeter& meter = makeMeter();
        meter.SetCaption(caption);
        meter.ClearValue(TRUE);
        // The ring's left half, clear of the caption in the middle.
        QRect left = qrect(plotOf(meter));
        // Half the width minus a sixth leaves the left third: of 200 pixels, 100 - 33 = 67.
        left.setWidth(left.width() / 2 - left.width() / 6);
        return boundsOf(canvasImage(meter), left, kBlueA);
    };
    const QRect with = ringBounds(QStringLiteral("A"));
    const QRect without = ringBounds(QString());
    EXPECT_LT(without.center().y(), with.center().y() - 10);
    // The region's right end is fixed by the plot, so wider bounds mean that the dial's left edge
    // has moved outward, which shows its growth.
    EXPECT_GT(without.width(), with.width());
}

TEST_F(RoundMeter, FrameStyleOneDrawsTheArcFace) {
    // meterA sets frame style 3, so style 1 must be set after it or the ring face would be drawn.
    CKVRChartRoundMeter& meter = makeChart(kWidth, kHeight, [](CKVRChartRoundMeter& m) {
        meterA(m);
        m.SetFrameStyle(1);
    });
    meter.SetValue(0.5f, TRUE);
    const QImage image = canvasImage(meter);
    const CRect plot = plotOf(meter);
    const double s = std::min(plot.Width(), plot.Height());
    // The arc face is centred in the plot and keeps no room for a caption, so its circle differs
    // from the one ringDial returns.
    const Dial arc{plot.left + plot.Width() / 2.0, plot.top + plot.Height() / 2.0, (s - 10) / 2};
    // The value pen from 135 degrees over half of 270, the track beyond.
    for (double degrees : {150.0, 250.0}) {
        const CPoint p = arc.at(degrees);
        EXPECT_TRUE(Near(RgbAt(image, p.x, p.y), {230, 130, 180}, 6))
            << degrees << " " << RgbAt(image, p.x, p.y);
    }
    // Half of the 270-degree sweep from 135 ends at 270. So 150 and 250 lie on the value pen,
    // while 300 and 390 lie on the track, which runs on to 405. The angle 390 is the same point as
    // 30.
    for (double degrees : {300.0, 390.0}) {
        const CPoint p = arc.at(degrees);
        EXPECT_TRUE(Near(RgbAt(image, p.x, p.y), {255, 240, 248}, 6))
            << degrees << " " << RgbAt(image, p.x, p.y);
    }
    // No ring face: nothing of the main colour on the ring face's dial.
    const Dial ring = ringDial(plot, true);
    const CPoint top = ring.at(270);
    EXPECT_FALSE(Near(RgbAt(image, top.x, top.y), kBlueA, 40));
}

TEST_F(RoundMeter, BandArcsSplitTheValueByTheLimits) {
    struct Case {
        const char* name;
        float value;
        float limits[3];
        float sweeps[3];
    };
    // A band that the value reaches into gets value / limit of its 60 degrees, measured from zero
    // and not from the previous limit: 0.6 against 0.8 gives 45, and 0.9 against 1.0 gives 54.
    // Bands already passed are full, later ones empty, and no sweep exceeds 60.
    const Case cases[] = {
        {"inside the first band", 0.2f, {0.4f, 0.8f, 1.0f}, {30, 0, 0}},
        {"inside the second band", 0.6f, {0.4f, 0.8f, 1.0f}, {60, 45, 0}},
        {"inside the third band", 0.9f, {0.4f, 0.8f, 1.0f}, {60, 60, 54}},
        {"above the last limit", 1.5f, {0.4f, 0.8f, 1.0f}, {60, 60, 60}},
        {"unset limits and no value: empty, not NaN", 0.0f, {0.0f, 0.0f, 0.0f}, {0, 0, 0}},
        {"unset limits and a value: whole", 0.5f, {0.0f, 0.0f, 0.0f}, {60, 60, 60}},
        {"a negative limit", -1.0f, {-0.5f, 0.8f, 1.0f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the full sweep of one band, so the expected sweeps in the table
        // hold for 60 degrees only.
        const BandSweeps sweeps = BandSweepsOf(c.value, c.limits, 60.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(sweeps.sweep[i], c.sweeps[i], 1e-4) << "band " << i;
    }
}

TEST_F(RoundMeter, AClickTellsTheParent) {
    CKVRChartRoundMeter& meter = makeMeter();
    meter.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 50));
    meter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    // The ASSERT guards the index below: without a notice, notices[0] would read past the end.
    // Press and release together must give exactly one notice.
    ASSERT_EQ(parent.notices.size(), 1u);
    EXPECT_EQ(parent.notices[0].code, NM_CLICK);
    EXPECT_EQ(parent.notices[0].idFrom, 100u);
    EXPECT_EQ(parent.notices[0].wParam, 100u);
}

// --- screenshots ---

TEST_F(RoundMeter, ScreenshotOfTheRecordingPagesMeters) {
    struct Spec {
        const char* caption;
        Gdiplus::Color colour;
        const char* footer;
    };
    const Spec specs[] = {
        {"A", Gdiplus::Color(48, 168, 255), "Balance"}, {"B", Gdiplus::Color(48, 200, 48), "Energy"},
        {"C", Gdiplus::Color(255, 168, 48), "Stress"},  {"D", Gdiplus::Color(255, 48, 255), "Recovery"},
        {"H", Gdiplus::Color(255, 48, 48), "Health"},
    };
    const float values[5] = {0.2f, 0.5f, 0.8f, -1.0f, 1.0f}; // -1: cleared
    QImage sheet(5 * kWidth, 2 * kHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // Both rows show the same five meters. The second passes HE as the language, which raises the
    // label font from 10 to 12 in pageSetup.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            CKVRChartRoundMeter& meter = makeChart(kWidth, kHeight, [&](CKVRChartRoundMeter& m) {
                pageSetup(m, QString::fromLatin1(specs[i].caption), specs[i].colour,
                          QString::fromLatin1(specs[i].footer),
                          row == 0 ? QStringLiteral("EN") : QStringLiteral("HE"));
            });
            if (values[i] < 0)
                meter.ClearValue(FALSE);
            else
                meter.SetValue(values[i], FALSE);
            // The values were set without a redraw, so the animation has to run out first or the
            // picture would catch the ring on its way.
            settle(meter);
            painter.drawImage(i * kWidth, row * kHeight, canvasImage(meter));
        }
    }
    // The painter must let go of the image before it is saved.
    painter.end();
    save(sheet, QStringLiteral("round-meters-recording-page"));
}

TEST_F(RoundMeter, ScreenshotOfEveryFace) {
    const int faces[] = {0, 1, 2, 3, 4, 5, 6, -1}; // -1: the arc face (frame style 1)
    const float values[] = {0.01f, 0.5f, 1.0f};
    const QSize sizes[] = {QSize(160, 180), QSize(kWidth, kHeight)};
    // Eight columns, and three value rows for each of the two sizes: 3 x 180 + 3 x 280 = 1380
    // pixels high. A new face, value or size needs this line changed as well, or it is drawn
    // outside the sheet.
    QImage sheet(8 * kWidth, 3 * (180 + kHeight), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const QSize& size : sizes) {
        for (float value : values) {
            // The 8 must match the length of faces and the sheet's column count.
            for (int f = 0; f < 8; ++f) {
                CKVRChartRoundMeter& meter =
                    makeChart(size.width(), size.height(), [&](CKVRChartRoundMeter& m) {
                        meterA(m);
                        m.SetFaceStyle(faces[f] < 0 ? 0 : faces[f]);
                        if (faces[f] < 0)
                            m.SetFrameStyle(1);
                        m.SetScale(0.0f, 1.0f);
                        m.SetBandLimits(0.0f, 0.33f, 0.66f, 1.0f);
                        m.SetZoneColors(Gdiplus::Color(255, 92, 92), Gdiplus::Color(255, 208, 0),
                                        Gdiplus::Color(27, 230, 0));
                        m.SetUnitText(QStringLiteral("ms"));
                        m.SetSecondColor(Gdiplus::Color(240, 244, 250));
                    });
                meter.SetValue(value, TRUE);
                // Columns stay kWidth apart for the small size too, so a meter 160 wide leaves 80
                // white pixels beside it.
                painter.drawImage(f * kWidth, y, canvasImage(meter));
            }
            y += size.height();
        }
    }
    painter.end();
    save(sheet, QStringLiteral("round-meter-faces"));
}
