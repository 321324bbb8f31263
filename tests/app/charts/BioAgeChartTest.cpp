// The bio-age chart: the biological age from the inputs, the views chosen by
// the data, the curves, marker and shade for the ages of the edge cases, the
// frame-style-1 band, the size factor, loading the bench's records and the
// report painter.
#include "app/charts/KVRChartBioAge.h"
#include "app/charts/LifeCurve.h"

#include "KVRSDK/PatientAge.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Lifts two inherited members to public, so a test can put in a biological age that no input value
// would give and can read m_data after SetAgeValues.
class TestBioAge : public CKVRChartBioAge {
public:
    using CKVRChartBioAge::m_bioAge;
    using CKVRChartBioAge::m_data;
};

// Shared by every chart the fixture makes, so two tests differ only in size, frame style and ages.
// The margins given here shape the plot on which the tests compute their sample points.
void fractalPageSetup(CKVRChartBioAge& c, int frameStyle) {
    c.SetInfoTexts(QStringLiteral("Age"), QStringLiteral("Biological age"), QStringLiteral("%d years"),
                   QStringLiteral("No birth date"));
    c.SetLabels(QStringLiteral("A curve wider than the blue one: younger than the years"),
                QStringLiteral("A narrower one: older than the years"), QString());
    c.SetColor(Gdiplus::Color(191, 36, 191));
    c.SetMargins(9, 30, 9, 9);
    c.SetCaption(QStringLiteral("Biological age"), FALSE);
    c.SetFrameStyle(frameStyle);
}

constexpr Rgb kGreen{0, 164, 0};
constexpr Rgb kRed{164, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

class BioAge : public kvrtest::ChartFixture<TestBioAge> {
protected:
    // The toggle is created here for every chart because the view test clicks it. Tests that never
    // click it are left in the view their data chose.
    TestBioAge& make(int width, int height, int frameStyle = 3) {
        TestBioAge& c = makeChart(width, height, [&](TestBioAge& ch) { fractalPageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    // Shows exactly these ages, whatever value would give them.
    static void showAges(TestBioAge& c, int age, int bioAge) {
        // The order matters: SetAgeValues works out a biological age of its own from the 50, so
        // the wanted one must be written after it. The assignment alone draws nothing, hence the
        // explicit Render.
        c.SetAgeValues(age, 50.0f);
        c.m_bioAge = bioAge;
        c.Render();
    }
    static CRect plotOf(const CKVRChart& c) {
        CRect plot;
        c.GetPlotRect(&plot);
        return plot;
    }
    // The stretched curve's point of the biological age: always above the
    // chronological age's x, at the stretched height.
    // A biological age above 99 stands at the curve's end, pulled to the
    // right edge.
    static Gdiplus::PointF bioPoint(const CRect& plot, int age, int bioAge) {
        // The ratio stretches the curve's height: ages 40 and 35 give 1.14, a taller curve, while
        // 60 and 70 give 0.86, a lower one. The cast keeps the division from truncating to 0 or 1,
        // and bioAge must not be 0.
        const auto c = LifeCurveValues();
        const double ratio = static_cast<double>(age) / bioAge;
        if (bioAge > 99)
            return Gdiplus::PointF(
                static_cast<float>(plot.left + plot.Width()),
                static_cast<float>(plot.bottom - 1 - c[99] * plot.Height() / 2.0 * 0.8 * ratio));
        // The axis runs from 0 to 99 over the plot's width, so on a plot 594 pixels wide age 40
        // stands 240 pixels from the left. Only the height is looked up by the biological age.
        const double x = plot.left + age * plot.Width() / 99.0;
        const double y = plot.bottom - 1 - c[std::min(bioAge, 99)] * plot.Height() / 2.0 * ratio;
        return Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y));
    }
    // googletest builds a new fixture object for each test, so no test shares this member with
    // another.
    kvrtest::FixtureRecords records;
};

} // namespace

TEST_F(BioAge, TheBiologicalAgeFollowsTheValue) {
    struct Case {
        int frameStyle, age;
        float value;
    };
    const Case cases[] = {{3, 40, 90}, {3, 40, 10}, {3, 18, 10}, {1, 18, 10}, {1, 45, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameStyle << " " << c.age << " " << c.value);
        TestBioAge& chart = make(400, 300, c.frameStyle);
        chart.SetAgeValues(c.age, c.value);
        // In frame style 1 an age up to 20 yields 0 whatever the value: 18 with value 10 expects 0
        // there, but the computed age in frame style 3.
        const int expected = c.frameStyle == 1 && c.age <= 20 ? 0 : ComputeBiologicalAge(c.age, c.value);
        EXPECT_EQ(chart.bioAge(), expected);
        EXPECT_EQ(chart.m_data, 0);
    }
    // The loop compares the chart with the same function it relies on, so these two lines pin the
    // direction: a high value makes younger, a low one older.
    EXPECT_LT(ComputeBiologicalAge(40, 90), 40);
    EXPECT_GT(ComputeBiologicalAge(40, 10), 40);
}

TEST_F(BioAge, DifferenceTextsAreSigned) {
    // The difference is biological minus chronological age, so 35 against 40 gives -5. The plus
    // sign appears for a positive difference, and zero stands bare.
    EXPECT_EQ(CKVRChartBioAge::DifferenceText(40, 35), QStringLiteral("-5"));
    EXPECT_EQ(CKVRChartBioAge::DifferenceText(40, 40), QStringLiteral("0"));
    EXPECT_EQ(CKVRChartBioAge::DifferenceText(60, 70), QStringLiteral("+10"));
}

TEST_F(BioAge, MarkerShadeAndFillsStandAtTheAges) {
    struct Case {
        int age, bioAge;
        Rgb ring;
        const char* png;
    };
    // One case each for younger, equal, older and past the curve's end at 99. Equal ages count as
    // green, not red.
    const Case cases[] = {{40, 35, kGreen, "bioage-40-35"},
                          {40, 40, kGreen, "bioage-40-40"},
                          {60, 70, kRed, "bioage-60-70"},
                          {90, 140, kRed, "bioage-90-140"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        TestBioAge& chart = make(600, 360);
        showAges(chart, c.age, c.bioAge);
        const QImage image = canvasImage(chart);
        save(image, QString::fromLatin1(c.png));
        const CRect plot = plotOf(chart);
        const Gdiplus::PointF p = bioPoint(plot, c.age, c.bioAge);
        // The marker: a white disc ringed in the biological colour, kept in the plot.
        const float r = 14.0f;
        // How far the disc would stick out past the plot's right edge. For 90/140 the point lies
        // on that edge, so the overflow is the full radius of 14 and the disc moves left by as
        // much.
        const float overflow = std::max(0.0f, std::floor(p.X + r - plot.Width() - plot.left));
        // The disc's left edge snaps to a whole pixel before the radius and half a pixel are added
        // back: with no overflow, a point at 244.2 gives a centre of 244.5. The vertical centre is
        // snapped alike, but without an overflow term.
        const float mx = std::floor(p.X - r - overflow) + r + 0.5f;
        const float my = std::floor(p.Y - r) + r + 0.5f;
        EXPECT_TRUE(Near(RgbAt(image, static_cast<int>(mx - r), static_cast<int>(my)), c.ring, 40))
            << RgbAt(image, static_cast<int>(mx - r), static_cast<int>(my));
        EXPECT_EQ(RgbAt(image, static_cast<int>(mx), static_cast<int>(my - r + 5)), kWhite);
        // The spare pixel covers the half-pixel offset: a disc pushed back from the edge ends at
        // plot.right + 0.5.
        EXPECT_LE(mx + r, static_cast<float>(plot.right) + 1);
        // The shade darkens the plot up to the chronological age's x.
        if (c.bioAge > 99)
            continue;
        // Up to 99 the point's x is that of the chronological age, where the shade ends. Beyond 99
        // it is the plot's right edge and tells nothing about the shade, which is why that case
        // has left the loop body.
        const int y = plot.top + 3;
        const Rgb inside = RgbAt(image, static_cast<int>(p.X) - 3, y);
        const Rgb outside = RgbAt(image, static_cast<int>(p.X) + 3, y);
        EXPECT_LT(inside.r + 15, outside.r) << inside << " " << outside;
    }
}

TEST_F(BioAge, TheFillsFollowTheDifference) {
    // Under the top of the blue curve at age 37: the green fill shows when
    // the green curve is drawn last or is alone.
    struct Case {
        int age, bioAge;
        Rgb colour;
    };
    // The tolerance of 40 used below still tells the fills apart: the first two expected colours
    // differ by 111 in blue, the last two by 111 in both red and green.
    const Case cases[] = {{40, 35, {150, 224, 255}}, {40, 40, {144, 255, 144}}, {60, 70, {255, 144, 144}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.age << "/" << c.bioAge);
        TestBioAge& chart = make(600, 360);
        showAges(chart, c.age, c.bioAge);
        const CRect plot = plotOf(chart);
        // The sample column is age 20 on the axis, left of the shade's end in each case, since the
        // chronological ages are 40 and 60.
        const int x = plot.left + 20 * plot.Width() / 99;
        const Rgb under = RgbAt(canvasImage(chart), x, plot.bottom - 10);
        // Left of the shade's end the shade darkens the fill a little.
        EXPECT_TRUE(Near(under, c.colour, 40)) << under;
    }
}

TEST_F(BioAge, ViewsFollowTheDataAndTheToggle) {
    TestBioAge& chart = make(500, 320);
    chart.Render();
    // One pixel near the plot's top right corner stands for the whole explanatory view. The canvas
    // is fetched anew on each call, so the answer follows the current view.
    const auto tileShown = [&] {
        const CRect plot = plotOf(chart);
        return RgbAt(canvasImage(chart), plot.right - 14, plot.top + 14) == Rgb{254, 250, 237};
    };
    EXPECT_TRUE(tileShown());
    save(canvasImage(chart), QStringLiteral("bioage-info"));
    chart.SetAgeValues(40, 60);
    EXPECT_FALSE(tileShown());
    kvrtest::ClickModeToggle(chart);
    EXPECT_TRUE(tileShown());
    // Age 0 takes the tiles away even though the toggle has just chosen them: the missing age
    // overrides the chosen view.
    chart.SetAgeValues(0, 60);
    EXPECT_FALSE(tileShown());
    save(canvasImage(chart), QStringLiteral("bioage-no-birth-date"));
}

TEST_F(BioAge, SetRecordReadsTheScoreAndTheAge) {
    struct Case {
        const char* name;
        std::string path;
        bool data;
    };
    const Case cases[] = {
        {"five normal minutes", records.normal(), true},
        {"unreadable side files", records.unreadable(), false},
        {"an empty path", kvrtest::FixtureRecords::emptyPath(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBioAge& chart = make(500, 320);
        chart.SetRecord(QString::fromStdString(c.path), 0.0f);
        // A negative value means no score was read, so one flag serves both checks: a record gives
        // score and age together or neither.
        EXPECT_EQ(chart.value() >= 0, c.data);
        EXPECT_EQ(chart.age() > 0, c.data); // the bench's patient was born in 1980
    }
}

TEST_F(BioAge, FontsGrowWithTheWindow) {
    TestBioAge& chart = make(300, 200);
    showAges(chart, 40, 35);
    const QImage small = canvasImage(chart);
    chart.MoveWindow(0, 0, 600, 400, TRUE);
    showAges(chart, 40, 35);
    const QImage large = canvasImage(chart);
    // The marker's ring: at the same share of the plot, twice as far from its centre.
    const CRect plot = plotOf(chart);
    const Gdiplus::PointF p = bioPoint(plot, 40, 35);
    // The radius is 28, twice the usual 14, because the window doubled after the chart was made.
    // The absolute size does not decide it: a chart made at 600 by 360 has a marker of radius 14.
    const float mx = std::floor(p.X - 28) + 28.5f;
    const float my = std::floor(p.Y - 28) + 28.5f;
    EXPECT_TRUE(Near(RgbAt(large, static_cast<int>(mx - 28), static_cast<int>(my)), kGreen, 40))
        << RgbAt(large, static_cast<int>(mx - 28), static_cast<int>(my));
    save(large, QStringLiteral("bioage-twice-the-size"));
    EXPECT_EQ(small.width() * 2, large.width());
}

TEST_F(BioAge, FrameStyleOneDrawsBothAgesAlongTheBand) {
    TestBioAge& chart = make(600, 360, 1);
    showAges(chart, 30, 45);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("bioage-fs1-30-45"));
    const CRect plot = plotOf(chart);
    const float W = static_cast<float>(plot.Width());
    const float H = static_cast<float>(plot.Height());
    // The band's centre line falls from left to right along a logistic curve. Point 0 lies about
    // 0.35 H below the plot's top, the midpoint between 40 and 41 at 0.6 H, and point 80 near 0.85
    // H.
    const auto bandY = [&](int i) {
        return plot.top + H - 0.15f * H - 0.5f * H / (1.0f + std::exp(static_cast<float>(i) / 8.1f - 5.0f));
    };
    // Point i is one of 80 equal steps across the plot; dy moves from the centre line to a rail,
    // negative for the upper one.
    const auto at = [&](int i, float dy) {
        return RgbAt(image, static_cast<int>(plot.left + i * W / 80), static_cast<int>(bandY(i) + dy));
    };
    // The red line over the upper rail up to point 25, the blue one over the
    // lower rail up to point 10; the rails beyond.
    EXPECT_TRUE(Near(at(20, -0.04f * H), {255, 64, 64}, 30)) << at(20, -0.04f * H);
    EXPECT_TRUE(Near(at(40, -0.04f * H), {190, 220, 235}, 30)) << at(40, -0.04f * H);
    // Both line ends equal the age minus 20: 45 ends at point 25 and 30 at point 10. Point 20 is
    // therefore red on the upper rail but plain on the lower one.
    EXPECT_TRUE(Near(at(5, 0.04f * H), {100, 150, 255}, 30)) << at(5, 0.04f * H);
    EXPECT_TRUE(Near(at(20, 0.04f * H), {190, 220, 235}, 30)) << at(20, 0.04f * H);
}

TEST_F(BioAge, ReportPainterDrawsTheCurvesOrTheNoBirthDateText) {
    kvrtest::ReportPage page(210, 80, 2, 1);
    const QString path = QString::fromStdString(records.normal());
    // Both columns draw the same record, so the birth date alone accounts for any difference
    // between them.
    const auto draw = [&](int column, const COleDateTime& birth) {
        CKVRChartBioAge::DrawReport(page.graphics(), page.block(column, 0), birth, path, 60.0,
                                    QStringLiteral("%.0f y"), QStringLiteral("%d"), QStringLiteral("Age"),
                                    QStringLiteral("Biological age"), QStringLiteral("No birth date"), false,
                                    true);
    };
    draw(0, COleDateTime(1980, 3, 14, 0, 0, 0));
    COleDateTime noBirthDate;
    // A default-constructed COleDateTime counts as valid, so the null status has to be set by
    // hand.
    noBirthDate.SetStatus(COleDateTime::null);
    draw(1, noBirthDate);
    page.save(QStringLiteral("bioage-report"));
    const QImage image = page.image();
    const auto blueIn = [&](int column) {
        const Gdiplus::RectF b = page.block(column, 0);
        int blue = 0;
        for (float x = b.X; x < b.GetRight(); x += 0.5f)
            for (float y = b.Y + 12; y < b.GetBottom() - 5; y += 0.5f) {
                // Samples lie half a page unit apart and are converted to pixels here. The limit
                // on red keeps white paper, which is also high in blue, out of the count.
                const QRgb p =
                    image.pixel(kvrtest::ReportPage::toPixels(x), kvrtest::ReportPage::toPixels(y));
                blue += qBlue(p) > 200 && qRed(p) < 170 ? 1 : 0;
            }
        return blue;
    };
    EXPECT_GT(blueIn(0), 100);
    EXPECT_EQ(blueIn(1), 0);
}
