// The health scale chart: the age norm, loading records, the colour ramp,
// the cylinder's fill at the value and the plates at the norm, the ring,
// the tiles and the rays-and-pie view, values above 100 and the report
// painter.
#include "app/charts/HealthCylinder.h"
#include "app/charts/KVRChartHealth.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/PatientAge.h"
#include "tests/app/charts/IndexChartBench.h"
#include "tests/app/charts/RRChartFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/charts/ReportPage.h"

#include <algorithm>

using indexbench::RimPoint;
using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

void pageSetup(CKVRChartHealth& c, int frameStyle) {
    indexbench::IndexPageSetup(c, frameStyle, QStringLiteral("Health"));
    c.SetInfoTexts(QStringLiteral("Health: how well the rhythm adapts"),
                   QStringLiteral("The plate marks the norm of the patient's age"));
}

class HealthChart : public kvrtest::ChartFixture<CKVRChartHealth> {
protected:
    // The page setup runs as a callback inside makeChart, and the mode toggle is added to the
    // chart that comes back. Frame style 3 gives the cylinder; the rays-and-pie test passes 1 for
    // the other view.
    CKVRChartHealth& make(int width, int height, int frameStyle = 3) {
        CKVRChartHealth& c =
            makeChart(width, height, [&](CKVRChartHealth& ch) { pageSetup(ch, frameStyle); });
        c.CreateModeToggle(3, 276, 0, 0);
        return c;
    }
    static CRect plotOf(const CKVRChart& c) { return indexbench::PlotOf(c); }
    // A point of layer u at rim point `index`, at scale 1.
    static QPoint layerPoint(const CRect& plot, int u, double index, double radiusShare) {
        // The smaller side of the plot limits the radius. Layer 0 has its centre 7.5 pixels below
        // the plot's middle and each layer climbs one pixel, so layer 17 lies 9.5 pixels above the
        // middle. A wrong layer number shifts the sample by that many pixels.
        const double r = std::min(plot.Width(), plot.Height()) / 2.0;
        const double cx = plot.left + plot.Width() / 2.0;
        const double cy = plot.top + plot.Height() / 2.0 + 7.5 - u;
        return RimPoint(cx, cy, r, index, radiusShare);
    }
    static constexpr int kTopLayer = 15 + 3 - 1; // at scale 1

    kvrtest::FixtureRecords records;
};

struct Profile {
    const char* name;
    const char* birthDate; // nullptr: no BDate
    // Day, month, year and time, also used as the record's file name. Ages count up to this
    // moment, not to the day the test runs: in the first profile the years differ by 46, but the
    // birthday comes later in the month, so the age is 45.
    const char* recordStamp;
    int age;
};

} // namespace

TEST(HealthAgeNorm, IsTheReferenceOfThePatientsAgeAtTheRecord) {
    const Profile profiles[] = {
        {"45 at the record", "14.03.1980", "01032026090000", 45},
        {"a birthday on the record's day", "01.03.1990", "01032026090000", 36},
        {"a child of 5", "20.06.2020", "01032026090000", 5},
        {"younger than 1", "01.12.2025", "01032026090000", 0},
        {"past 99", "01.01.1900", "01032026090000", 99},
        {"no birth date", nullptr, "01032026090000", 0},
    };
    for (const Profile& p : profiles) {
        SCOPED_TRACE(p.name);
        // A new directory for each profile keeps the BDate of an earlier case from reaching the
        // one that has none.
        kvrtest::TempDir dir;
        CKVRKeyFile profile;
        profile.Load(QString::fromStdString(dir.file("patient.profile")), 1, 0);
        profile.Set(QStringLiteral("Name"), QStringLiteral("Test Patient"), CKVRKeyFile::kScrambledMarker);
        if (p.birthDate)
            profile.Set(QStringLiteral("BDate"), QString::fromLatin1(p.birthDate),
                        CKVRKeyFile::kScrambledMarker);
        profile.Close(1, 0);
        // The test writes no record file. The age has to come from the stamp in this name and from
        // the profile in the same directory.
        const QString record = QString::fromStdString(dir.file(std::string(p.recordStamp) + ".dat"));
        EXPECT_EQ(GetPatientAgeForRecord(record), p.age);
        EXPECT_FLOAT_EQ(CKVRChartHealth::GetAgeNorm(record), GetAgeReferenceValue(p.age));
    }
    // The loop compares the norm with this same function, so a wrong table entry would pass
    // unnoticed there. The two fixed values tie the table down.
    EXPECT_FLOAT_EQ(GetAgeReferenceValue(0), 0.0f);
    EXPECT_FLOAT_EQ(GetAgeReferenceValue(37), 70.0f);
}

TEST(HealthColours, RampFromRedToGreenAsTheValueNearsTheNorm) {
    struct Case {
        float value, norm;
        // All three shades follow from one ratio. At 40 of 80 the strong green is 150: dark is
        // nine tenths of it, 135, and light maps 0 to 200 onto 64 to 255, which gives 64 + 150 *
        // 191 / 200 = 207.
        Rgb strong, light, dark;
    };
    const Case cases[] = {
        {0, 80, {200, 0, 0}, {255, 64, 64}, {180, 0, 0}},
        {40, 80, {200, 150, 0}, {255, 207, 64}, {180, 135, 0}},
        {80, 80, {0, 200, 0}, {64, 255, 64}, {0, 180, 0}},
        {120, 80, {0, 200, 0}, {64, 255, 64}, {0, 180, 0}}, // the ratio is capped at 1
        {50, 0, {0, 200, 0}, {64, 255, 64}, {0, 180, 0}},   // a norm of 0 counts as at the norm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.norm);
        const HealthColours colours = HealthColoursFor(c.value, c.norm);
        EXPECT_EQ(RgbOf(colours.strong), c.strong);
        EXPECT_EQ(RgbOf(colours.light), c.light);
        EXPECT_EQ(RgbOf(colours.dark), c.dark);
        EXPECT_EQ(colours.outline.GetA(), 32);
        EXPECT_EQ(colours.faint.GetA(), 16);
    }
}

TEST_F(HealthChart, SetRecordShowsTheHealthValueOrTheTiles) {
    KVR_SUMMARY zero;
    zero.totalScore = 0;
    KVR_SUMMARY sixty;
    sixty.totalScore = 60;
    struct Case {
        const char* name;
        std::string path;
        float value; // -1: the tiles
    };
    const Case cases[] = {
        {"a health value of 60", indexbench::RecordWithSummary(records, "11032026080000", sixty), 60},
        {"a health value of 0 shows 1", indexbench::RecordWithSummary(records, "11032026081000", zero), 1},
        {"unreadable side files", records.unreadable(), -1},
        {"an empty path", std::string(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartHealth& chart = make(500, 420);
        chart.SetRecord(QString::fromStdString(c.path), 0);
        EXPECT_FLOAT_EQ(chart.value(), c.value);
        EXPECT_EQ(indexbench::ShowsTiles(canvasImage(chart), plotOf(chart)), c.value < 0);
        // Unreadable side files still leave the norm known, since the path leads to the patient.
        // An empty path leads to no patient, so its norm is not compared.
        if (!c.path.empty()) {
            EXPECT_FLOAT_EQ(chart.norm(), GetAgeReferenceValue(45)); // the bench's patient
        }
    }
}

TEST_F(HealthChart, TheCylinderFillsToTheValueOnThePlateOfTheNorm) {
    // Points on the top layer (or above it) at a share of the circumference.
    struct Sample {
        const char* name;
        double share; // of the 361 rim points
        int layer;
        enum Kind { Light, Plate, Empty } kind;
    };
    struct Case {
        const char* name;
        float value, norm;
        Rgb ring; // the ring's outer colour
        std::vector<Sample> samples;
    };
    // The fill ends at value / 100 of the rim and the plate at norm / 100. With 40 of 80 the share
    // 0.2 is filled, 0.6 lies between the two ends and 0.9 past both. With 90 over 60 the plate is
    // looked for 6 layers above the top one, and 0.75 is past the plate but still filled.
    const Case cases[] = {
        {"80 at its norm 80",
         80,
         80,
         {98, 194, 161},
         {{"inside the value", 0.4, kTopLayer, Sample::Light},
          {"past the value", 0.9, kTopLayer, Sample::Empty}}},
        {"40 below its norm 80",
         40,
         80,
         {246, 125, 111},
         {{"inside the value", 0.2, kTopLayer, Sample::Light},
          {"between value and norm, the plate shows through", 0.6, 0, Sample::Plate},
          {"past the norm", 0.9, 0, Sample::Empty}}},
        {"90 above its norm 60",
         90,
         60,
         {98, 194, 161},
         {{"under the upper plate", 0.3, kTopLayer + 6, Sample::Plate},
          {"between norm and value", 0.75, kTopLayer, Sample::Light},
          {"past the value", 0.95, kTopLayer, Sample::Empty}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKVRChartHealth& chart = make(560, 460);
        chart.SetValues(c.value, c.norm);
        const QImage image = canvasImage(chart);
        save(image, QStringLiteral("health-cylinder-%1-%2").arg(c.value).arg(c.norm));
        const CRect plot = plotOf(chart);
        const Rgb light = RgbOf(HealthColoursFor(c.value, c.norm).light);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.name);
            const QPoint p = layerPoint(plot, s.layer, s.share * 360, 0.6);
            const Rgb px = RgbAt(image, p.x(), p.y());
            switch (s.kind) {
            case Sample::Light:
                EXPECT_TRUE(Near(px, light, 4)) << px;
                break;
            case Sample::Plate:
                // A filled spot cannot pass for the plate: in the light colours of these cases
                // blue is 64 and red is at least that, so blue minus red is 0 or less.
                EXPECT_GT(px.b, px.r + 60) << px;
                break;
            case Sample::Empty:
                // The light colours of these cases add up to 383 or 526, well under 600. The small
                // gap between blue and red then rules out the plate.
                EXPECT_GT(px.r + px.g + px.b, 600) << px;
                EXPECT_LT(std::abs(px.b - px.r), 40) << px;
                break;
            }
        }
        // The ring's outer disc at its top.
        const float size = 0.18f * plot.Height();
        const Rgb ring = RgbAt(image, static_cast<int>(plot.left + 10 + size / 2),
                               static_cast<int>(plot.top + 10 + size / 22.2f / 2));
        EXPECT_TRUE(Near(ring, c.ring, 6)) << ring;
    }
}

TEST_F(HealthChart, ValueAndNormAbove100DrawWithinTheRim) {
    CKVRChartHealth& chart = make(560, 460);
    // As shares of the rim, 150 would be index 540 and 120 index 432, while the last rim point is
    // 360. The getters still return the numbers as given, so the limit belongs to the drawing
    // alone.
    chart.SetValues(150, 120); // the sanitizer build catches a read past the rim points
    save(canvasImage(chart), QStringLiteral("health-cylinder-150-120"));
    EXPECT_FLOAT_EQ(chart.value(), 150);
    EXPECT_FLOAT_EQ(chart.norm(), 120);
    chart.SetValues(20, 120);
    EXPECT_FLOAT_EQ(chart.value(), 20);
}

TEST_F(HealthChart, TilesAndTheRaysAndPieView) {
    for (double scale : {1.0, 1.5}) {
        // The scale holds for one pass of the loop, and both charts are made inside it so that
        // they are built at that scale.
        kvrtest::UiScaleScope ui(scale);
        CKVRChartHealth& tiles = make(420, 460);
        tiles.Render();
        EXPECT_TRUE(indexbench::ShowsTiles(canvasImage(tiles), plotOf(tiles)));
        save(canvasImage(tiles), QStringLiteral("health-tiles-scale-%1").arg(scale));
        CKVRChartHealth& cylinder = make(420, 460);
        cylinder.SetValues(40, 80);
        save(canvasImage(cylinder), QStringLiteral("health-cylinder-scale-%1").arg(scale));
    }
    CKVRChartHealth& chart = make(560, 460, 1);
    chart.SetValues(25, 70);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("health-rays-and-pie"));
    // The pie runs from straight up clockwise over a quarter turn: green at
    // the upper right, nothing at the upper left.
    const CRect plot = plotOf(chart);
    const CPoint c = plot.CenterPoint();
    // Equal steps right and up point at 45 degrees, the middle of the quarter that a value of 25
    // fills. The distance is 0.35 * 1.41, about half of 0.7 times the half side, which keeps the
    // sample away from the pie's centre and edge.
    const int d = static_cast<int>(0.7 * std::min(plot.Width(), plot.Height()) / 2 * 0.35);
    const Rgb filled = RgbAt(image, c.x + d, c.y - d);
    const Rgb empty = RgbAt(image, c.x - d, c.y - d);
    // On the ramp 25 of 70 would be a reddish shade, so the green expected here shows that the
    // pie's colour does not follow the norm.
    EXPECT_GT(filled.g, filled.r + 60) << filled;
    EXPECT_LT(std::abs(empty.g - empty.r), 30) << empty;
}

namespace {

// Rows of the image (pixels) that hold ink in the columns from x0 to x1.
std::pair<int, int> inkRows(const QImage& image, int x0, int x1, int y0, int y1) {
    // Both stay -1 when no row holds ink, which the caller must rule out before it uses them.
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (qRed(image.pixel(x, y)) < 200 || qGreen(image.pixel(x, y)) < 200) {
                // The first inked row is kept while the last one moves on, so blank rows in
                // between count towards the height.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

TEST(HealthReport, TheValueFillsItsBandAboveTheCylinder) {
    kvrtest::ReportPage page(160, 100, 2, 1);
    const auto px = [](float mm) { return kvrtest::ReportPage::toPixels(mm); };
    struct Case {
        float x;
        double value;
        float norm;
    };
    // The squares are 68 mm wide in blocks of 60, so each reaches 4 mm past its block on both
    // sides: 6 to 74 mm and 81 to 149 mm. The second x has to leave room for that.
    const Case cases[] = {{10, 0.5, 60}, {85, 90, 60}};
    for (const Case& c : cases)
        CKVRChartHealth::DrawReport(page.graphics(), c.x, 10, 60, 80, c.value, c.norm,
                                    QStringLiteral("Health"), QStringLiteral("To the norm"), false);
    const QImage image = page.image();
    page.save(QStringLiteral("health-report"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The square is 68 mm from 12 mm below the block's top; its top 8 mm
        // hold the value, whose ink reaches most of that band's height.
        const float squareTop = 10 + 12;
        const float side = 68;
        const float left = c.x + (60 - side) / 2;
        const auto [top, bottom] = inkRows(image, px(left + side / 2 - 10), px(left + side / 2 + 10),
                                           px(squareTop - 1), px(squareTop + 8));
        ASSERT_GE(top, 0);
        const float inkMm = (bottom - top) * 25.4f / kvrtest::ReportPage::kDpi;
        EXPECT_GT(inkMm, 4.5f);
        EXPECT_LE(bottom, px(squareTop + 8) + 1);
    }
}
