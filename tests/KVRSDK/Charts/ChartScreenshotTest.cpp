// Screenshots of the test chart at several zooms, pans and frame styles,
// written to the build folder for people to look at, with a few pixels
// checked that each look must have.
#include "SeriesChartFixture.h"

#include <QCoreApplication>

namespace {

void setUpLook(SeriesChart& s, int style) {
    s.SetFrameStyle(style);
    s.SetMargins(40, 28, 12, 24);
    s.SetXCount(2000);
    s.SetYCount(11);
    s.SetRange(0, 1999, 0, 10);
    s.SetGridSteps(250, 50, 5, 1);
    s.SetGridColors(Gdiplus::Color(190, 190, 190), Gdiplus::Color(232, 232, 232));
    s.SetXLabels(250, 0.5f);
    s.SetXCaption(QStringLiteral("%.0f s"), false);
    s.SetYLabels(1, 10);
    s.SetYCaption(QStringLiteral("%.0f"));
    const Gdiplus::Font bar(QStringLiteral("Arial"), 13, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    s.SetTitle(QStringLiteral("RR intervals"), Gdiplus::Color(30, 30, 30), 100, &bar);
    s.SetCaption(QStringLiteral("RR intervals"), FALSE);
    s.SetTitleFont(14, QStringLiteral("Arial"), Gdiplus::FontStyleBold);
    s.SetTitleShadow(1, 1, Gdiplus::Color(255, 255, 255));
    s.SetFooterText(QStringLiteral("Record of 21.12.2026"));
    s.series = sineSeries(2000, 5.0);
}

} // namespace

TEST_F(ChartWindow, FrameStylesLookAsDesigned) {
    const struct {
        int style;
        QRgb marginPixel; // inside the left margin, away from labels
    } cases[] = {
        {0, 0},
        {1, 0xFF60C000},
        {3, 0xFFFFFDF0},
        {4, 0xFF60C000},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.style);
        SeriesChart& c = makeChart(800, 300, [&](SeriesChart& s) { setUpLook(s, test.style); });
        const QImage shot = windowImage(c);
        save(shot, QStringLiteral("chart-style-%1").arg(test.style));
        if (test.marginPixel != 0) {
            EXPECT_EQ(at(shot, 4, 150), test.marginPixel);
        }
        // The series crosses the middle of the plot somewhere in blue.
        bool blue = false;
        for (int y = 28; y < 276 && !blue; ++y)
            blue = at(shot, 400, y) == 0xFF0000FF;
        EXPECT_TRUE(blue);
    }
}

TEST_F(ChartWindow, ZoomedAndPannedScreenshots) {
    const struct {
        float from, to;
        int drag;
        const char* name;
    } cases[] = {
        {0, 1999, 0, "chart-zoom-whole"},
        {0, 499, 0, "chart-zoom-quarter-start"},
        {0, 499, -300, "chart-zoom-quarter-panned"},
        {1500, 1999, 0, "chart-zoom-quarter-end"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SeriesChart& c = makeChart(800, 300, [&](SeriesChart& s) {
            setUpLook(s, 3);
            s.SetRange(test.from, test.to, 0, 10);
        });
        if (test.drag != 0) {
            c.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 100));
            c.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(400 + test.drag), 100));
            c.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(400 + test.drag), 100));
        }
        const QImage shot = windowImage(c);
        save(shot, QString::fromUtf8(test.name));
        // The window border and title stay where they are whatever the pan.
        EXPECT_EQ(at(shot, 0, 0), 0xFF9A948Du);
    }
}
