// The fractal chart: the picture and its marker, the info view and the mode
// toggle, pixels against the renderer's own output, the report painter, and
// the worker of frame style 1 with the test clock: one and two frames, the
// crossfade, hiding, restarting, a busy user-interface thread and
// destruction while a frame is computed.
#include "KVRSDK/Charts/KVRChartFractal.h"

#include "KVRSDK/Numkit/FractalImage.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <QThread>
#include <functional>
#include <vector>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Adds no behaviour, so what the tests see is CKVRChartFractal itself; the using line only makes
// m_data public here.
class TestFractal : public CKVRChartFractal {
public:
    using CKVRChartFractal::m_data;
};

// The margins leave 18 pixels of the width and 39 of the height outside the plot. The tests that
// work out pixel positions depend on these numbers.
void fractalPageSetup(CKVRChartFractal& c, int frameStyle) {
    const QString texts[6] = {QStringLiteral("0: a scattered dust"),
                              QStringLiteral("20"),
                              QStringLiteral("40"),
                              QStringLiteral("60"),
                              QStringLiteral("80"),
                              QStringLiteral("100: one whole figure")};
    c.SetInfoTexts(texts);
    c.SetLabel(QStringLiteral("Fractal index"));
    c.SetColor(Gdiplus::Color(191, 36, 191));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("Fractal"), FALSE);
    c.SetSecondColor(Gdiplus::Color(250, 255, 255));
    c.SetFrameStyle(frameStyle);
}

// Only amplitudeScore is filled in, as it becomes the index of the frame made from the window; the
// other fields stay zero.
std::vector<KVR_WINDOW> windowsOf(std::initializer_list<double> indices) {
    std::vector<KVR_WINDOW> windows;
    for (double index : indices) {
        KVR_WINDOW w{};
        w.amplitudeScore = index;
        windows.push_back(w);
    }
    return windows;
}

// Frame style 3 shows a still picture, while style 1 starts a worker thread that delivers frames
// by message. The animation tests therefore deal with two kinds of time: until() waits in real
// time for the worker, and advance() moves the test clock that drives the crossfade. Mixing them
// up gives a test that hangs or proves nothing.
class Fractal : public kvrtest::ChartFixture<TestFractal> {
protected:
    TestFractal& make(int width, int height, int frameStyle = 3) {
        TestFractal& c = makeChart(width, height, [&](TestFractal& ch) {
            fractalPageSetup(ch, frameStyle);
            // Small frames keep the worker quick; a test that needs a slow one sets a larger size
            // before it starts the animation.
            ch.SetFrameSize(120, 120);
        });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // Lets the worker's messages in until the condition holds (10 s at most).
    static bool until(const std::function<bool()>& condition) {
        for (int i = 0; i < 10000; ++i) {
            // The frames arrive as messages to this thread, so sleeping alone would leave the
            // condition false for good.
            kvrtest::ProcessEvents();
            if (condition())
                return true;
            QThread::msleep(1);
        }
        // One last look, since the condition may have come true during the final sleep.
        return condition();
    }
    // Starts an animation whose value marker shows.
    static void animate(TestFractal& c, std::initializer_list<double> indices) {
        c.SetValue(QStringLiteral("Fractal index"), 0.4f);
        const std::vector<KVR_WINDOW> windows = windowsOf(indices);
        ASSERT_TRUE(c.StartAnimation(&windows));
    }
    kvrtest::FixtureRecords records;
};

} // namespace

// The same picture lies under all three cases, so a change of colour can only come from the value.
// 0.40 and 0.01 give the red disc and 0.50 the green one.
TEST_F(Fractal, TheMarkerTakesItsColoursFromTheIndex) {
    struct Case {
        float value;
        Rgb disc;
    };
    const Case cases[] = {{0.40f, {246, 125, 111}}, {0.50f, {98, 194, 161}}, {0.01f, {246, 125, 111}}};
    std::vector<uint32_t> words(400 * 400);
    RenderFractalImage(40, words.data(), 400, 400, kFractalMarkerColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TestFractal& chart = make(600, 440);
        chart.SetValue(QStringLiteral("Fractal index"), c.value);
        chart.SetPicture(words.data(), 400);
        const CRect plot = plotOf(chart);
        const float size = 0.18f * plot.Height();
        // With a window height of 440 the plot is 401 high and the disc about 72 across. The pixel
        // read is then 46 from the plot's left edge, on the disc's vertical middle line and close
        // to its top.
        const Rgb disc =
            RgbAt(canvasImage(chart), static_cast<int>(plot.left + 10 + size / 2), plot.top + 11);
        EXPECT_TRUE(Near(disc, c.disc, 12)) << disc;
    }
}

TEST_F(Fractal, RecordsPictureAndInfoView) {
    TestFractal& chart = make(600, 440);
    // Reads one pixel near the upper right corner that has this exact colour only in the info
    // view. The canvas is fetched at each call, so the lambda can be used after every step.
    const auto infoShown = [&] {
        const CRect plot = plotOf(chart);
        return RgbAt(canvasImage(chart), plot.right - 16, plot.top + 14) == Rgb{254, 250, 237};
    };
    chart.Render();
    EXPECT_TRUE(infoShown());
    save(canvasImage(chart), QStringLiteral("fractal-info"));
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    EXPECT_TRUE(chart.hasPicture());
    EXPECT_GE(chart.value(), 0.01f); // a first value below 1 shows as 1
    EXPECT_FALSE(infoShown());
    save(canvasImage(chart), QStringLiteral("fractal-record"));
    // The toggle brings back the info view while the record stays loaded, and loading a record
    // again switches to its picture.
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(infoShown());
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    EXPECT_FALSE(infoShown());
    // An empty name clears the picture and the value along with the view.
    chart.SetRecord(QString(), 0.0f);
    EXPECT_FALSE(chart.hasPicture());
    EXPECT_EQ(chart.value(), 0.0f);
    EXPECT_TRUE(infoShown());
    // The info view is already showing, so this checks that a record that cannot be read does not
    // replace it.
    chart.SetRecord(QString::fromStdString(records.unreadable()), 0.0f);
    EXPECT_TRUE(infoShown());
}

TEST_F(Fractal, PicturePixelsAreTheRenderersOwn) {
    // A UI scale that shows the 400-pixel picture at 400 pixels.
    kvrtest::UiScaleScope scale(1.0 / 0.47);
    struct Case {
        double index;
        const char* png;
    };
    const Case cases[] = {{0, "fractal-0"}, {40, "fractal-40"}, {50, "fractal-50"}, {100, "fractal-100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Adding the margins to the size gives a plot of exactly 500 x 560.
        TestFractal& chart = make(500 + 18, 560 + 39);
        std::vector<uint32_t> words(400 * 400);
        RenderFractalImage(c.index, words.data(), 400, 400, kFractalMarkerColour);
        chart.SetPicture(words.data(), 400);
        const QImage image = canvasImage(chart);
        save(image, QString::fromLatin1(c.png));
        const CRect plot = plotOf(chart);
        // A 400-pixel picture centred in 500 starts 50 in. Downwards it starts 80 in, (560 - 400)
        // / 2, and a further 28 lower.
        const int x0 = plot.left + 50;
        const int y0 = plot.top + 80 + 28;
        int compared = 0, equal = 0;
        // Starting at 10 and stopping before 390 keeps the neighbours read below inside the 400 x
        // 400 array. Steps of 7 give a sparse grid of 42 rows and 55 columns.
        for (int y = 100; y < 390; y += 7)
            for (int x = 10; x < 390; x += 7) {
                const uint32_t w = words[static_cast<size_t>(y) * 400 + x];
                // Only opaque pixels whose neighbours share their colour.
                bool uniform = w != kFractalMarkerColour && w != 0xFFu;
                // d takes the values -1 and 1, which covers the pixels above and left, then below
                // and right. At an edge between colours, drawing may blend the two, and a
                // comparison there would fail without a real fault.
                for (int d = -1; d <= 1 && uniform; d += 2)
                    uniform = words[static_cast<size_t>(y + d) * 400 + x] == w &&
                              words[static_cast<size_t>(y) * 400 + x + d] == w;
                if (!uniform)
                    continue;
                ++compared;
                // A word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
                const Rgb expected{static_cast<int>((w >> 16) & 0xFF), static_cast<int>((w >> 8) & 0xFF),
                                   static_cast<int>(w & 0xFF)};
                equal += Near(RgbAt(image, x0 + x, y0 + y), expected, 8) ? 1 : 0;
            }
        // With nothing compared, the check below would read 0 >= 0 and pass.
        ASSERT_GT(compared, 20);
        // One pixel in twenty may differ; the integer division rounds down, so 21 compared pixels
        // need 19 equal ones.
        EXPECT_GE(equal, compared * 95 / 100) << equal << " of " << compared;
    }
}

// The left block is drawn for index 0 and must still show some of the figure, just as the right
// one does for 60.
TEST_F(Fractal, ReportPainterDrawsThePictureAndAtLeastOnePerCent) {
    kvrtest::ReportPage page(210, 90, 2, 1);
    CKVRChartFractal::DrawReport(page.graphics(), page.block(0, 0), 0.0, QStringLiteral("Fractal index"),
                                 false);
    CKVRChartFractal::DrawReport(page.graphics(), page.block(1, 0), 60.0, QStringLiteral("Fractal index"),
                                 false);
    page.save(QStringLiteral("fractal-report"));
    // The blue square shows at the body's middle edge.
    for (int column = 0; column < 2; ++column) {
        const Gdiplus::RectF b = page.block(column, 0);
        int blue = 0;
        const QImage image = page.image();
        // Walks down the middle of the block in half page units, from 10 below its top. More than
        // 3 hits means that blue covers about 2 units of this line.
        for (float y = b.Y + 10; y < b.GetBottom(); y += 0.5f) {
            const QRgb p = image.pixel(kvrtest::ReportPage::toPixels(b.X + b.Width / 2),
                                       kvrtest::ReportPage::toPixels(y));
            blue += qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60 ? 1 : 0;
        }
        EXPECT_GT(blue, 3) << column;
    }
}

// A single frame has no partner, which the chart tells by a next frame of -1. Three seconds on the
// test clock would hold three fades, yet the frame must stay at full opacity.
TEST_F(Fractal, OneWindowGivesOneFrameAndNoFade) {
    TestFractal& chart = make(400, 340, 1);
    animate(chart, {40});
    ASSERT_TRUE(until([&] { return chart.frames().size() == 1; }));
    EXPECT_EQ(chart.currentFrame(), 0);
    EXPECT_EQ(chart.nextFrame(), -1);
    EXPECT_EQ(chart.frames()[0]->opacity, 255.0f);
    EXPECT_EQ(chart.frames()[0]->index, 40.0f);
    advance(3000);
    EXPECT_EQ(chart.currentFrame(), 0);
    EXPECT_EQ(chart.frames()[0]->opacity, 255.0f);
    // Destroying the window also ends the worker.
    chart.DestroyWindow();
    EXPECT_FALSE(chart.workerRunning());
}

// Over 1000 ms the current frame fades out as the next fades in, and then the two change roles.
// With only two frames the order comes round to the start after the second fade.
TEST_F(Fractal, TwoWindowsFadeEverySecond) {
    TestFractal& chart = make(400, 340, 1);
    animate(chart, {20, 80});
    ASSERT_TRUE(until([&] { return chart.frames().size() == 2; }));
    EXPECT_EQ(chart.currentFrame(), 0);
    EXPECT_EQ(chart.nextFrame(), 1);
    advance(10);  // the first tick starts the fade clock
    advance(500); // half-way
    const KVR_FRACTAL_FRAME& first = *chart.frames()[0];
    const KVR_FRACTAL_FRAME& second = *chart.frames()[1];
    // Half of 255 is 127.5; the tolerance of 3 corresponds to about 12 ms of the fade.
    EXPECT_NEAR(first.opacity, 127.5f, 3.0f);
    EXPECT_NEAR(second.opacity, 127.5f, 3.0f);
    const QImage half = canvasImage(chart);
    save(half, QStringLiteral("fractal-fade-half-way"));
    // At the middle of the frame: the two squares and pictures half each.
    const CRect plot = plotOf(chart);
    const Rgb mid = RgbAt(half, plot.left + plot.Width() / 2, plot.top + plot.Height() / 2 + 10);
    EXPECT_TRUE(mid.r > 0 || mid.g > 0 || mid.b > 0) << mid;
    // This brings the fade to 1020 ms, just past its end, so frame 1 becomes current. The 1010 ms
    // below complete the next fade and bring frame 0 back.
    advance(520);
    EXPECT_EQ(chart.currentFrame(), 1);
    EXPECT_EQ(chart.nextFrame(), 0);
    advance(1010);
    EXPECT_EQ(chart.currentFrame(), 0);
    EXPECT_EQ(chart.nextFrame(), 1);
}

// Eight windows give the worker enough to do that it should still be busy when the chart is
// hidden. After that the frame count may not grow, and the clock may not move the fade, even once
// the window is shown again.
TEST_F(Fractal, HidingTheWindowEndsTheWorkerAndFreezesTheFrames) {
    TestFractal& chart = make(400, 340, 1);
    animate(chart, {10, 20, 30, 40, 50, 60, 70, 80});
    ASSERT_TRUE(until([&] { return !chart.frames().empty(); }));
    chart.ShowWindow(SW_HIDE);
    // No message is handled between the hiding and this count, so it is the number of frames at
    // the moment of hiding.
    const size_t frames = chart.frames().size();
    // The worker's next message finds the window hidden; its frame is dropped.
    ASSERT_TRUE(until([&] { return chart.workerFinished(); }));
    EXPECT_LE(chart.frames().size(), frames);
    // Fewer than eight frames proves that the worker stopped early and did not simply finish.
    EXPECT_LT(chart.frames().size(), 8u);
    const int current = chart.currentFrame();
    advance(3000);
    EXPECT_EQ(chart.currentFrame(), current);
    chart.ShowWindow(SW_SHOW);
    advance(3000);
    EXPECT_EQ(chart.currentFrame(), current);
}

// The index 100 is not in the first list, so it tells which run a frame came from.
TEST_F(Fractal, ANewRecordStopsTheWorkerAndDropsTheOldFrames) {
    TestFractal& chart = make(400, 340, 1);
    animate(chart, {10, 20, 30, 40, 50, 60, 70, 80, 90});
    ASSERT_TRUE(until([&] { return !chart.frames().empty(); }));
    animate(chart, {100});
    // No events have been processed since the restart, so StartAnimation itself must have dropped
    // the old frames.
    EXPECT_TRUE(chart.frames().empty());
    ASSERT_TRUE(until([&] { return chart.frames().size() == 1; }));
    // Waiting for the worker to finish before counting again gives a late frame from the first run
    // the chance to show up as a second one.
    ASSERT_TRUE(until([&] { return chart.workerFinished(); }));
    ASSERT_EQ(chart.frames().size(), 1u);
    EXPECT_EQ(chart.frames()[0]->index, 100.0f);
    // An empty record resets to the info view.
    chart.SetRecord(QString(), 0.0f);
    EXPECT_TRUE(chart.frames().empty());
    EXPECT_FALSE(chart.workerRunning());
}

TEST_F(Fractal, ABusyInterfaceThreadLosesNoFrame) {
    TestFractal& chart = make(400, 340, 1);
    animate(chart, {15, 45, 75});
    // The frames pile up as unhandled messages during this sleep. All three must then arrive, and
    // in the order of their windows.
    QThread::msleep(2000); // no message is handled meanwhile
    ASSERT_TRUE(until([&] { return chart.frames().size() == 3; }));
    EXPECT_EQ(chart.frames()[0]->index, 15.0f);
    EXPECT_EQ(chart.frames()[1]->index, 45.0f);
    EXPECT_EQ(chart.frames()[2]->index, 75.0f);
}

TEST_F(Fractal, DestroyingTheChartWhileAFrameIsComputedEndsCleanly) {
    TestFractal& chart = make(400, 340, 1);
    // A frame of 1500 x 1500 has about 156 times the pixels of the fixture's 120 x 120, so the
    // worker should still be computing 5 ms after the start. The size has to be set before the
    // animation begins.
    chart.SetFrameSize(1500, 1500);
    animate(chart, {30, 60});
    QThread::msleep(5);
    chart.DestroyWindow();
    EXPECT_FALSE(chart.workerRunning());
    EXPECT_TRUE(chart.frames().empty());
    // A chart object destroyed with a worker still running stops it too.
    this->chart.reset();
}

// In frame style 1, SetRecord starts the animation by itself from the windows found in the record.
// It is enough to wait for two frames, as the chart then has a next frame to fade to.
TEST_F(Fractal, FrameStyleOneAnimatesTheWindowsOfARecord) {
    TestFractal& chart = make(400, 340, 1);
    chart.SetRecord(QString::fromStdString(records.normal()), 0.0f);
    EXPECT_GE(chart.value(), 0.01f);
    ASSERT_TRUE(until([&] { return chart.frames().size() >= 2; }));
    EXPECT_EQ(chart.nextFrame(), 1);
    // A record without windows (unreadable) resets the animation to the info view.
    chart.SetRecord(QString::fromStdString(records.unreadable()), 0.0f);
    EXPECT_TRUE(chart.frames().empty());
    EXPECT_EQ(chart.value(), 0.0f);
    EXPECT_FALSE(chart.workerRunning());
}
