// The meridian chart window: the slot table against the analysis engine,
// clamping, the record's slot, records without values, the info button and
// its help document, the frame and the card view.
#include "app/charts/KVRChartMeridians2.h"

#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numbers>

using namespace Gdiplus;
using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Gives each slot a text of its own, such as M0 to M11, so that a saved picture shows which slot a
// text belongs to.
MeridianTexts numbered(const QString& prefix) {
    MeridianTexts texts;
    for (int s = 0; s < CKVRChartMeridians2::kSlots; ++s)
        texts[static_cast<size_t>(s)] = prefix + QString::number(s);
    return texts;
}

class MeridianChart : public kvrtest::ChartFixture<CKVRChartMeridians2> {
protected:
    // As the meridian page sets its charts up.
    CKVRChartMeridians2& make(int width = 700, int height = 600, int frameStyle = 3) {
        return makeChart(width, height, [frameStyle](CKVRChartMeridians2& c) {
            c.SetInfoTexts(numbered(QStringLiteral("Meridian info ")));
            c.SetNames(numbered(QStringLiteral("M")));
            c.SetTimeTexts(numbered(QStringLiteral("Time ")));
            c.SetAccentColor(Color(96, 192, 0));
            c.SetColor(Color(255, 255, 255));
            c.SetMargins(9, 30, 9, 9);
            c.SetCaption(QStringLiteral("MERIDIANS"), 0);
            c.SetLabelFont(QStringLiteral("Arial"), 10.0f, FontStyleRegular);
            c.SetTitleShadow(1, 1, Color(255, 255, 255));
            c.SetFrameStyle(frameStyle);
        });
    }
    CRect plot() const {
        CRect r;
        chart->GetPlotRect(&r);
        return r;
    }
    // SendMessage returns after the notification has been handled, so callers can check its effect
    // at once. The header carries no window handle; the control is named by its id.
    void click(UINT id) {
        NMHDR header{nullptr, id, NM_CLICK};
        chart->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }
    // GetWindowRect answers in screen coordinates. Turning them into the chart's own lets the
    // tests compare fixed numbers wherever the window stands. Without a button the rectangle is
    // returned untouched.
    CRect buttonRect() const {
        const CWnd* button = chart->GetDlgItem(CKVRChartMeridians2::kInfoToggleId);
        CRect r;
        if (button) {
            button->GetWindowRect(&r);
            chart->ScreenToClient(&r);
        }
        return r;
    }
    kvrtest::FixtureRecords records;
};

} // namespace

TEST(MeridianValues, EachSlotHoldsItsLevel) {
    // Slot s holds level (s + 2) mod 12, so slot 0 has level 2 and the last two slots have levels
    // 0 and 1. SlotOfLevel must be the exact inverse of this table.
    const int levels[12] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1};
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    MeridianValues index{}, partA{}, partB{};
    CKVRChartMeridians2::ComputeValues(&rr, index, partA, partB);
    for (int s = 0; s < 12; ++s) {
        EXPECT_EQ(CKVRChartMeridians2::SlotOfLevel(levels[s]), s);
        // The engine works in doubles and the chart stores floats. The expected values are
        // therefore narrowed first and then clamped to 1 to 100.
        double i = -1.0, a = -1.0, b = -1.0;
        ComputeLevelIndices(rr, levels[s], i, a, b, nullptr, 1);
        float ei = static_cast<float>(i), ea = static_cast<float>(a), eb = static_cast<float>(b);
        CKVRChartMeridians2::ClampValue(&ei, 100.0f, 1.0f);
        CKVRChartMeridians2::ClampValue(&ea, 100.0f, 1.0f);
        CKVRChartMeridians2::ClampValue(&eb, 100.0f, 1.0f);
        const auto k = static_cast<size_t>(s);
        EXPECT_FLOAT_EQ(index[k], ei) << "slot " << s;
        EXPECT_FLOAT_EQ(partA[k], ea) << "slot " << s;
        EXPECT_FLOAT_EQ(partB[k], eb) << "slot " << s;
        EXPECT_GE(index[k], 1.0f);
    }
}

TEST(MeridianValues, AnAbsentSeriesWritesNothing) {
    MeridianValues index, partA, partB;
    // The arrays start at a value that clamping cannot produce, so an entry still at -1 shows that
    // nothing was written.
    index.fill(-1.0f);
    partA.fill(-1.0f);
    partB.fill(-1.0f);
    CKVRChartMeridians2::ComputeValues(nullptr, index, partA, partB);
    EXPECT_EQ(index[0], -1.0f);
    EXPECT_EQ(partB[11], -1.0f);
}

TEST(MeridianValues, ClampingToOneHundredAndOne) {
    struct Case {
        float engine, stored;
    };
    // Both limits belong to the range. An engine result of -1 is stored as 1, so a computed slot
    // cannot be confused with the -1 of a chart without values.
    const Case cases[] = {{130.0f, 100.0f}, {100.0f, 100.0f}, {37.5f, 37.5f},
                          {1.0f, 1.0f},     {0.4f, 1.0f},     {-1.0f, 1.0f}};
    for (const Case& c : cases) {
        float v = c.engine;
        CKVRChartMeridians2::ClampValue(&v, 100.0f, 1.0f);
        EXPECT_EQ(v, c.stored) << c.engine;
    }
}

TEST(MeridianValues, TheRecordsSlot) {
    struct Case {
        float minute;
        int slot;
    };
    // A slot lasts 120 minutes and is centred on an even hour: the slot is (minute + 60) / 120,
    // cut to a whole number, modulo 12. Minute 179 gives 1 and 180 gives 2; minute 1380 gives 12
    // and so slot 0, which runs across midnight.
    const Case cases[] = {{0, 0},     {30, 0},   {59, 0},   {60, 1},   {179, 1},  {180, 2},
                          {1379, 11}, {1380, 0}, {1400, 0}, {1420, 0}, {1439, 0}, {1259, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(CKVRChartMeridians2::RecordSlot(c.minute), c.slot) << c.minute;
}

TEST_F(MeridianChart, RecordsWithoutValuesShowTheCards) {
    auto& c = make();
    const std::string paths[] = {kvrtest::FixtureRecords::emptyPath(), records.missing(),
                                 records.unreadable()};
    for (const std::string& path : paths) {
        // The minute passed in must not survive a failed load: recordMinute() is 0 afterwards
        // instead of 600.
        c.SetRecord(QString::fromStdString(path), 600.0f);
        EXPECT_EQ(c.index()[0], -1.0f) << path;
        EXPECT_EQ(c.partA()[5], -1.0f) << path;
        EXPECT_EQ(c.recordMinute(), 0.0f) << path;
        EXPECT_TRUE(c.showsCards()) << path;
        // SetData(0) asks for the clock and SetData(1) for the cards. Without values the request
        // for the clock leaves the cards in place.
        c.SetData(0);
        EXPECT_TRUE(c.showsCards()) << "the clock needs values: " << path;
    }
}

TEST_F(MeridianChart, LoadingARecordReturnsToTheClock) {
    auto& c = make();
    // The cards are chosen first, so that the clock seen after loading comes from SetRecord and
    // not from the chart's initial state.
    c.SetData(1);
    c.SetRecord(QString::fromStdString(records.normal()), 630.0f);
    EXPECT_FALSE(c.showsCards());
    EXPECT_EQ(c.recordMinute(), 630.0f);
    EXPECT_GE(c.index()[0], 1.0f);
    c.SetData(1);
    EXPECT_TRUE(c.showsCards());
    EXPECT_TRUE(c.GetDirtyRect().IsRectEmpty()) << "each pass forgets its dirty rectangle";
}

TEST_F(MeridianChart, InfoButtonSitsLeftOfTheModeToggleAndKeepsItsPlaceAtZeroSize) {
    auto& c = make(700, 600);
    // The button is 36 x 24 and ends 9 pixels before the right edge of the 700-pixel client area.
    EXPECT_EQ(buttonRect(), CRect(655, 3, 691, 27));
    c.CreateModeToggle(3, 276, 0, 0);
    // Creating the toggle does not by itself settle the button's place for this check; the size
    // message lays the children out again. The button then stands 24 pixels further left.
    c.SendMessage(WM_SIZE, 0, MAKELPARAM(700, 600));
    EXPECT_EQ(buttonRect(), CRect(631, 3, 667, 27));
    // A size of zero in either direction must not move the button. The messages are sent straight
    // to the chart, so the window itself keeps its size.
    c.SendMessage(WM_SIZE, 0, MAKELPARAM(0, 600));
    c.SendMessage(WM_SIZE, 0, MAKELPARAM(500, 0));
    EXPECT_EQ(buttonRect(), CRect(631, 3, 667, 27));
}

TEST_F(MeridianChart, InfoButtonHandsTheHelpTextToTheHelpRoutine) {
    auto& c = make();
    QStringList started;
    HelpLauncher launcher;
    // Both launch routes write to the same list and report success, so nothing is really opened
    // and an empty list means that neither route was taken.
    launcher.openDocument = [&started](const QString& target) {
        started << target;
        return true;
    };
    launcher.startProgram = [&started](const QString& program, const QStringList& arguments, const QString&) {
        started << program << arguments;
        return true;
    };
    c.SetHelpLauncher(launcher);
    // Every text is its name here, so the link, joined to the program folder
    // without a separator, leaves the folder: the routine opens nothing.
    const QString previous = g_programFolder;
    // The folder is a global that other code reads too, so the old value is put back straight
    // after the click and before the check.
    g_programFolder = QStringLiteral("/opt/quorvane");
    g_languageTable.RegisterStringNames();
    click(CKVRChartMeridians2::kInfoToggleId);
    g_programFolder = previous;
    EXPECT_TRUE(started.isEmpty()) << started.join(QStringLiteral(", ")).toStdString();
}

TEST_F(MeridianChart, PlotBackgroundByFrameStyle) {
    struct Case {
        int style;
        Rgb top, middle;
    };
    // In style 3 the plot shades from (0, 64, 96) at the top to twice that in the middle. Style 1
    // shows the second colour set below, and style 4 stays white whatever that colour is.
    const Case cases[] = {{3, {0, 64, 96}, {0, 128, 192}},
                          {1, {240, 250, 255}, {240, 250, 255}},
                          {4, {255, 255, 255}, {255, 255, 255}}};
    for (const Case& k : cases) {
        auto& c = make(700, 600, k.style);
        c.SetSecondColor(Color(240, 250, 255));
        // No record has been loaded, so this draws the cards although the clock is asked for. That
        // is why the samples have to avoid the card columns.
        c.SetData(0);
        const QImage image = canvasImage(c);
        const CRect p = plot();
        // Between the two card columns, where no card covers the plot.
        const int x = p.left + p.Width() / 2;
        EXPECT_TRUE(Near(RgbAt(image, x, p.top + 1), k.top, 6))
            << k.style << " " << RgbAt(image, x, p.top + 1);
        EXPECT_TRUE(Near(RgbAt(image, x, p.CenterPoint().y), k.middle, 6)) << k.style;
    }
}

TEST_F(MeridianChart, CardViewFillsAndPlacesTwelveCards) {
    auto& c = make();
    c.SetRecord(QString(), 0.0f);
    const CRect p = plot();
    const RectF first = CKVRChartMeridians2::CardRect(p, 0);
    const RectF last = CKVRChartMeridians2::CardRect(p, 11);
    EXPECT_FLOAT_EQ(first.X, p.left + 10.0f);
    // Six rows share the height less 10 at the top and bottom and five gaps of 5 between them. The
    // last card's right and bottom edges then lie 10 inside the plot.
    EXPECT_FLOAT_EQ(first.Height, (p.Height() - 20.0f - 25.0f) / 6.0f);
    EXPECT_FLOAT_EQ(last.GetRight(), p.right - 10.0f);
    EXPECT_NEAR(last.GetBottom(), p.bottom - 10.0f, 1e-3);
    const QImage image = canvasImage(c);
    // Right of the icon and its text, low in the card.
    const RectF card = CKVRChartMeridians2::CardRect(p, 7);
    const int x = static_cast<int>(card.GetRight() - 8.0f);
    const int y = static_cast<int>(card.GetBottom() - 6.0f);
    EXPECT_EQ(RgbAt(image, x, y), (Rgb{0, 112, 166}));
    save(image, QStringLiteral("meridian-cards-12h"));
}

TEST(MeridianClock, GeometryByNumbers) {
    // A 1000 × 800 plot: the clock is 600 × 400, so R0 = 400, u = 360, A = 54, B = 126.
    const MeridianClockGeometry g = MeridianClockGeometryOf(RectF(0, 0, 1000, 800));
    EXPECT_FLOAT_EQ(g.A, 54.0f);
    EXPECT_FLOAT_EQ(g.B, 126.0f);
    // Part values reach the outer circle at 50 already, not at 100: a value of 1 adds a fiftieth
    // of B to A and gives 56.52.
    EXPECT_FLOAT_EQ(MeridianPartRadius(g, 1.0f), 54.0f + 126.0f / 50.0f);
    EXPECT_FLOAT_EQ(MeridianPartRadius(g, 50.0f), 180.0f) << "50 reaches the outer circle";
    MeridianValues equal;
    equal.fill(40.0f);
    // With all indices at 40 both edges of the band fall on 54 + 50.4 = 104.4. The dashed circles
    // stand ten points to either side, at 91.8 and 117.
    const auto [bandIn, bandOut] = MeridianSpreadRadii(g, equal);
    EXPECT_FLOAT_EQ(bandIn, 54.0f + 0.4f * 126.0f);
    EXPECT_FLOAT_EQ(bandOut, bandIn) << "equal indices: no band";
    const auto [low, high] = MeridianDashedRadii(g, equal);
    EXPECT_FLOAT_EQ(low, 54.0f + 0.3f * 126.0f);
    EXPECT_FLOAT_EQ(high, 54.0f + 0.5f * 126.0f);
    MeridianValues spread{};
    for (int k = 0; k < 12; ++k)
        spread[static_cast<size_t>(k)] = k % 2 ? 100.0f : 0.0f; // mean 50, spread 50
    // The mean less the spread is 0 and the mean plus the spread is 100, so the edges land on the
    // two circles, at radii 54 and 180.
    const auto [wideIn, wideOut] = MeridianSpreadRadii(g, spread);
    EXPECT_FLOAT_EQ(wideIn, 54.0f) << "clamped to the inner circle";
    EXPECT_FLOAT_EQ(wideOut, 180.0f) << "clamped to the outer circle";
    // Spokes: slot 0 straight up, slot 3 to the right, slot 6 down.
    const PointF up = MeridianSlotPoint(g, 0, 100.0f);
    const PointF right = MeridianSlotPoint(g, 3, 100.0f);
    const PointF down = MeridianSlotPoint(g, 6, 100.0f);
    EXPECT_NEAR(up.X, 500.0f, 1e-3);
    EXPECT_NEAR(up.Y, 100.0f, 1e-3);
    EXPECT_NEAR(right.X, 600.0f, 1e-3);
    EXPECT_NEAR(down.Y, 300.0f, 1e-3);
    // Markers: columns 200 × 800, u' = 160, Z = 664, d = 0.8 · 664 / 6.
    struct Marker {
        int slot;
        float x, y;
    };
    // The marker's diameter is 80 % of a sixth of the column's 664, about 88.5. It is centred in
    // its cell, which puts the first one at x 55.7 and y 79.1. Slots 0 to 5 go down the left
    // column and 6 to 11 down the right.
    const float d = 0.8f * 664.0f / 6.0f;
    const float x = 20.0f + (160.0f - d) / 2.0f;
    const float y0 = 68.0f + (664.0f / 6.0f - d) / 2.0f;
    const Marker markers[] = {{0, x, y0},
                              {5, x, y0 + 5 * 664.0f / 6.0f},
                              {6, x + 800.0f, y0},
                              {11, x + 800.0f, y0 + 5 * 664.0f / 6.0f}};
    for (const Marker& m : markers) {
        const RectF r = MeridianMarkerRect(g, m.slot);
        EXPECT_NEAR(r.X, m.x, 1e-3) << m.slot;
        EXPECT_NEAR(r.Y, m.y, 1e-3) << m.slot;
        EXPECT_NEAR(r.Width, d, 1e-3) << m.slot;
    }
    // Bars: panel 600 × 400, 27 segments.
    const int n = MeridianSegmentCount(g.bars);
    EXPECT_EQ(n, 27);
    EXPECT_EQ(MeridianLitSegments(0.0f, n), 0);
    // Bars are full at 50 as well. A value of 25 would light 13.5 of 27 segments, and the half
    // segment stays unlit.
    EXPECT_EQ(MeridianLitSegments(25.0f, n), 13);
    EXPECT_EQ(MeridianLitSegments(50.0f, n), n);
}

TEST(MeridianClock, MarkerColoursChangeAtTwentyAndSixty) {
    struct Case {
        float index;
        Rgb dark;
    };
    // The limits belong to the upper band: exactly 20 already has the middle colour and exactly 60
    // the green one.
    const Case cases[] = {
        {19.99f, {128, 0, 0}}, {20.0f, {168, 128, 0}}, {59.99f, {168, 128, 0}}, {60.0f, {0, 128, 0}}};
    for (const Case& c : cases) {
        const Color dark = MeridianMarkerColoursOf(c.index).dark;
        EXPECT_EQ((Rgb{dark.GetR(), dark.GetG(), dark.GetB()}), c.dark) << c.index;
    }
}

TEST_F(MeridianChart, ClockViewScreenshots) {
    auto& c = make(900, 700);
    // Minute 30 falls into slot 0. The later record with minute 630 gives 690 / 120 = 5.75 and so
    // slot 5.
    c.SetRecord(QString::fromStdString(records.normal()), 30.0f);
    ASSERT_FALSE(c.showsCards());
    save(canvasImage(c), QStringLiteral("meridian-clock-slot0"));
    c.SetRecord(QString::fromStdString(records.normal()), 630.0f);
    save(canvasImage(c), QStringLiteral("meridian-clock-slot5"));
    // From here on the loaded values stay and just the look changes. SetData(0) and then
    // SetData(1) draw the clock and the cards from the same record.
    c.SetFrameStyle(1);
    c.SetFocusFrameColor(Color(200, 60, 20));
    c.SetColor(Color(40, 40, 40));
    c.SetData(0);
    save(canvasImage(c), QStringLiteral("meridian-clock-style1"));
    c.SetData(1);
    save(canvasImage(c), QStringLiteral("meridian-cards-style1"));
}

TEST_F(MeridianChart, ClockPixelsHandAndPartABars) {
    auto& c = make(900, 700);
    // Minute 1400 lies after 23:00 and so belongs to slot 0, which is why the hand is looked for
    // straight above the centre.
    c.SetRecord(QString::fromStdString(records.normal()), 1400.0f);
    const QImage image = canvasImage(c);
    const CRect p = plot();
    const MeridianClockGeometry geo = MeridianClockGeometryOf(RectF(p.left, p.top, p.Width(), p.Height()));
    // The hand points straight up: bright between the circles above the centre.
    const PointF hand = MeridianSlotPoint(geo, 0, geo.A + 0.8f * geo.B);
    const Rgb onHand = RgbAt(image, static_cast<int>(hand.X), static_cast<int>(hand.Y));
    EXPECT_GT(onHand.g, 200) << onHand;
    EXPECT_GT(onHand.r, 150) << onHand;
    // The part A bars of slot 0 (upper row) and slot 6 (lower row).
    const int n = MeridianSegmentCount(geo.bars);
    struct Row {
        int slot;
        Rgb lit;
    };
    const Row rows[] = {{0, {255, 87, 87}}, {6, {255, 32, 0}}};
    for (const Row& row : rows) {
        // k is both the number of lit segments and the index of the first unlit one, since
        // segments count from 0. The two checks below keep sample(0) and sample(k - 1) on
        // different segments and sample(k) inside the bar.
        const int k = MeridianLitSegments(c.partA()[static_cast<size_t>(row.slot)], n);
        ASSERT_GE(k, 2) << row.slot;
        ASSERT_LT(k, n) << row.slot;
        const auto sample = [&](int j) {
            const RectF r = MeridianSegmentRect(geo.bars, row.slot, false, j);
            return RgbAt(image, static_cast<int>(r.X + r.Width / 2.0f), static_cast<int>(r.Y + 2.0f));
        };
        EXPECT_EQ(sample(0), row.lit) << row.slot;
        EXPECT_EQ(sample(k - 1), (Rgb{255, 32, 0})) << row.slot;
        EXPECT_EQ(sample(k), (Rgb{255, 191, 191})) << row.slot;
    }
    save(image, QStringLiteral("meridian-clock-slot0-minute1400"));
}

TEST(MeridianReport, WideAreasAreNarrowedAndCentred) {
    struct Case {
        RectF area, expected;
    };
    // The width is limited to 0.625 of the height. An area of 100 x 100 shrinks to 62.5 and moves
    // 18.75 to the right, while 50 x 80 is exactly at the limit and stays as it is.
    const Case cases[] = {{RectF(10, 20, 100, 100), RectF(10 + (100 - 62.5f) / 2, 20, 62.5f, 100)},
                          {RectF(0, 0, 50, 160), RectF(0, 0, 50, 160)},
                          {RectF(0, 0, 50, 80), RectF(0, 0, 50, 80)}};
    for (const Case& c : cases) {
        const RectF r = CKVRChartMeridians2::ReportArea(c.area);
        EXPECT_FLOAT_EQ(r.X, c.expected.X);
        EXPECT_FLOAT_EQ(r.Width, c.expected.Width);
        EXPECT_FLOAT_EQ(r.Height, c.expected.Height);
    }
}

TEST(MeridianReport, PrintsTheClockWithAnEmptyLeftFifth) {
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    kvrtest::ReportPage page(210.0f, 297.0f, 2, 1);
    const MeridianTexts names = numbered(QStringLiteral("M"));
    const RectF tall = page.block(0, 0);
    // The height is 0.8 of the width, so this area is wider than the limit and DrawReport has to
    // narrow it. The tall block beside it serves for the samples below.
    const RectF wide(page.block(1, 0).X, page.block(1, 0).Y, page.block(1, 0).Width,
                     0.8f * page.block(1, 0).Width);
    CKVRChartMeridians2::DrawReport(page.graphics(), tall, &rr, 630.0f, names);
    CKVRChartMeridians2::DrawReport(page.graphics(), wide, &rr, 630.0f, names);
    CKVRChartMeridians2::DrawReport(page.graphics(), RectF(0, 0, 50, 50), nullptr, 0.0f, names);
    // The grey band shows just inside its outer edge, between two spokes,
    // wherever no outline crosses it.
    MeridianValues index{}, partA{}, partB{};
    // DrawReport hands back no values, so the test computes them again to find the radius of the
    // band.
    CKVRChartMeridians2::ComputeValues(&rr, index, partA, partB);
    const RectF area = CKVRChartMeridians2::ReportArea(tall);
    const MeridianClockGeometry geo = MeridianReportGeometryOf(area.Width, area.Height);
    const float r = MeridianSpreadRadii(geo, index).second - 0.4f;
    int grey = 0;
    for (int k = 0; k < 12; ++k) {
        // Adding a half to k aims between two spokes. Page y grows downwards, so an angle of pi
        // points up: k = 0 gives 165 degrees, which is 15 degrees clockwise from the top.
        const float angle = static_cast<float>(std::numbers::pi * (1.0 - (k + 0.5) / 6.0));
        const QRgb c = page.pixelAt(area.X + geo.centre.X + std::sin(angle) * r,
                                    area.Y + geo.centre.Y + std::cos(angle) * r);
        grey += Near(Rgb{qRed(c), qGreen(c), qBlue(c)}, Rgb{192, 192, 192}, 8) ? 1 : 0;
    }
    // Half of the twelve samples are enough, because outlines may cross the band at the others.
    EXPECT_GE(grey, 6);
    // The shares stay below a fifth of the drawn area's width. The pixel at (1, 1) stands for the
    // bare page.
    for (const float share : {0.02f, 0.1f, 0.18f}) {
        const QRgb left = page.pixelAt(area.X + share * area.Width, area.Y + 0.3f * area.Height);
        EXPECT_EQ(left, page.pixelAt(1.0f, 1.0f)) << "the left fifth stays empty at " << share;
    }
    EXPECT_EQ(page.pixelAt(25.0f, 25.0f), page.pixelAt(1.0f, 1.0f)) << "no series, nothing drawn";
    page.save(QStringLiteral("meridian-report"));
}
