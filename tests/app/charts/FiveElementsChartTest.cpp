// The five-element chart and its report painter: display values, labels and
// half sizes, the balance marker, the chart's modes and toggles, and pixel
// samples of the window and of the report page.
#include "app/charts/KVRChart5ElementsChina.h"

#include "KVRSDK/Numkit/LevelIndices.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>

using namespace Gdiplus;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using Geometry = FiveElementsGeometry;

namespace {

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

FiveElementValues filled(double v) {
    FiveElementValues values;
    values.fill(v);
    return values;
}

// Inner halves (0, 3, 4, 7, 8, 11) at one value, outer halves at another.
FiveElementValues sides(double inner, double outer) {
    FiveElementValues values;
    for (int i = 0; i < 12; ++i)
        values[static_cast<size_t>(i)] =
            (i == 0 || i == 3 || i == 4 || i == 7 || i == 8 || i == 11) ? inner : outer;
    return values;
}

// GDI+ rectangles hold a corner and a size, so half the size is added to the corner.
PointF centreOf(const RectF& r) {
    return PointF(r.X + r.Width / 2.0f, r.Y + r.Height / 2.0f);
}

} // namespace

TEST(FiveElementsValues, DisplayValueLabelAndHalfSize) {
    struct Case {
        double stored;
        int percent;
        bool fullSize;
    };
    // The expected numbers match a stored value raised by 0.5 and then cut to a whole percent:
    // 36.49 becomes 36.99 and shows 36, 36.5 becomes 37. The same half point decides the size, so
    // a stored 49.5 already counts as 50 and is drawn full.
    const Case cases[] = {
        {0.0, 0, false},    {36.49, 36, false}, {36.5, 37, false},
        {49.49, 49, false}, {49.5, 50, true},   {100.0, 100, true},
    };
    for (const Case& c : cases) {
        const float display = FiveElementsDisplayValue(c.stored);
        EXPECT_EQ(FiveElementsPercent(display), c.percent) << c.stored;
        // Comparing with exactly 0 is intended: a full-size half is not inflated or shrunk at all.
        EXPECT_EQ(ElementHalfInflation(display) == 0.0f, c.fullSize) << c.stored;
    }
}

TEST(FiveElementsValues, ElementLabelsShowTheTruncatedMean) {
    const ElementDiagram diagram = FiveElementsDiagram(RectF(0, 0, 600, 500), {});
    const ElementLabel& fire = diagram.elementLabels[1]; // halves 0 and 1
    // Checks that index 1 really is the fire label, since the cases below set only the halves 0
    // and 1.
    ASSERT_EQ(fire.text, static_cast<UINT>(IDS_TEXT_FIRE));
    struct Case {
        double a, b;
        int percent;
    };
    // The mean is taken from the display values, not from the whole percents: 36 and 37 count as
    // 36.5 and 37.5, whose mean 37 is shown, while the mean of the whole percents would be cut to
    // 36. For 36 and 36.49 the mean is 36.745, shown as 36.
    const Case cases[] = {{36.0, 37.0, 37}, {36.0, 36.49, 36}, {0.0, 0.0, 0}, {49.5, 100.0, 75}};
    for (const Case& c : cases) {
        FiveElementValues values = filled(0.0);
        values[0] = c.a;
        values[1] = c.b;
        EXPECT_EQ(ElementLabelPercent(diagram, FiveElementsDisplayValues(values), fire), c.percent)
            << c.a << " " << c.b;
    }
}

TEST(FiveElementsValues, HalfInflation) {
    // Below 50 the factor is (display - 50) / 200, so 0.5 gives -49.5 / 200 = -0.2475 and 25 gives
    // -0.125. From 50 upwards it stays 0, and a half never grows beyond its full size.
    const std::pair<float, float> cases[] = {
        {0.5f, -0.2475f}, {25.0f, -0.125f}, {50.0f, 0.0f}, {80.0f, 0.0f}};
    for (const auto& [display, k] : cases)
        EXPECT_NEAR(ElementHalfInflation(display), k, 1e-6f) << display;
}

TEST(FiveElementsValues, BalanceMarker) {
    // The marker is (ratio - 0.5) * 100, held to 0..100. A ratio of 1 stands at 50, and the ends
    // are reached at 0.5 and 1.5, so 0.4 and 1.6 move it no further.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.0f}, {0.5f, 0.0f}, {1.0f, 50.0f}, {1.5f, 100.0f}, {1.6f, 100.0f}};
    for (const auto& [ratio, marker] : cases)
        EXPECT_NEAR(ElementBalanceMarker(ratio * 10.0f, 10.0f), marker, 1e-3f) << ratio;
    // Before the first examination every value is 0: a ratio of 1.
    EXPECT_FLOAT_EQ(ElementBalanceMarker(FiveElementsDiagram(RectF(0, 0, 100, 100), {}),
                                         FiveElementsDisplayValues(filled(0.0))),
                    50.0f);
    // Inner and outer sums of 0 say nothing: the middle, never NaN.
    EXPECT_FLOAT_EQ(ElementBalanceMarker(0.0f, 0.0f), 50.0f);
    // Only the outer sum is 0 here: the ratio has no finite value, and the marker goes to the end
    // for a strong inner side.
    EXPECT_FLOAT_EQ(ElementBalanceMarker(1.0f, 0.0f), 100.0f);
}

TEST(FiveElementsValues, ReportValuesFollowThePagesOrder) {
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    // Without clean intervals the comparison below would say nothing, so the test stops here.
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    const FiveElementValues values = CKVRChart5ElementsChina::ValuesOfIntervals(rr);
    for (int i = 0; i < 12; ++i) {
        double v = -1.0;
        // The page begins with level 8 and wraps round: position 0 shows level 8, position 3 level
        // 11 and position 4 level 0. Because v starts at -1, a call that leaves it untouched
        // counts as 1 below, just like a level under 1.
        ComputeLevelIndex(rr, (i + 8) % 12, v, TRUE);
        EXPECT_DOUBLE_EQ(values[static_cast<size_t>(i)], std::max(v, 1.0)) << i;
    }
    // Every level fails without intervals: each counts 1.
    EXPECT_EQ(CKVRChart5ElementsChina::ValuesOfIntervals({}), filled(1.0));
}

TEST(FiveElementsValues, ReportScaleAndFontFloor) {
    struct Case {
        RectF rect;
        float scale;
    };
    // The scale is the smaller of width / 1024 and height / 768, so the drawing fits both ways.
    // For 180 by 90 these are 0.176 and 0.117, and the height decides.
    const Case cases[] = {
        {RectF(0, 0, 2048, 768), 1.0f},  // wide: from the height
        {RectF(0, 0, 1024, 3000), 1.0f}, // tall: from the width
        {RectF(0, 0, 180, 90), 90.0f / 768.0f},
        {RectF(0, 0, 40, 300), 40.0f / 1024.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CKVRChart5ElementsChina::ReportScale(c.rect), c.scale);
    EXPECT_FLOAT_EQ(CKVRChart5ElementsChina::ReportLook(1.0f).fontSize, 18.0f);
    // In proportion to 18 at scale 1 the font would be 0.9 here. The floor of 2.25 takes over.
    EXPECT_FLOAT_EQ(CKVRChart5ElementsChina::ReportLook(0.05f).fontSize, 2.25f);
    EXPECT_EQ(CKVRChart5ElementsChina::ReportLook(0.05f).fontUnit, UnitMillimeter);
}

// The helpers below use the chart that make() creates, so a test has to call make() before show(),
// plotArea() or click().
class FiveElementsChart : public kvrtest::ChartFixture<CKVRChart5ElementsChina> {
protected:
    // As the Chinese-elements page sets its charts up.
    CKVRChart5ElementsChina& make(int width = 600, int height = 520) {
        return makeChart(width, height, [](CKVRChart5ElementsChina& c) {
            c.SetAccentColor(Color(96, 192, 0));
            c.SetColor(Color(255, 255, 255));
            c.SetMargins(9, 30, 9, 9);
            c.SetCaption(QStringLiteral("FIVE ELEMENTS"), 0);
            c.SetLabelFont(QStringLiteral("Arial"), 10.0f, FontStyleRegular);
            c.SetTitleShadow(1, 1, Color(255, 255, 255));
            c.SetFrameStyle(3);
        });
    }
    void show(const FiveElementValues& values) { chart->SetValues(values.data()); }
    // The plot is read from the chart itself, so the sample points in the tests follow its real
    // margins and size.
    RectF plotArea() const {
        CRect plot;
        chart->GetPlotRect(&plot);
        return RectF(plot.left, plot.top, plot.Width(), plot.Height());
    }
    // Imitates the message a toggle sends to its parent when clicked. SendMessage returns only
    // after the message is handled, so the header can live on the stack and the result can be
    // checked on the next line.
    void click(UINT id) {
        NMHDR header{nullptr, id, NM_CLICK};
        chart->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
    }
};

TEST_F(FiveElementsChart, ModesFollowValuesAndThePictureToggle) {
    auto& c = make();
    EXPECT_EQ(c.values(), filled(0.0));
    EXPECT_FALSE(c.showsPicture());
    click(CKVRChart5ElementsChina::kPictureToggleId);
    EXPECT_TRUE(c.showsPicture());
    click(CKVRChart5ElementsChina::kPictureToggleId);
    EXPECT_FALSE(c.showsPicture());
    // The picture is switched on once more so that the new values have something to switch off.
    click(CKVRChart5ElementsChina::kPictureToggleId);
    show(filled(40.0));
    EXPECT_FALSE(c.showsPicture()) << "new values return to the diagram";
    EXPECT_EQ(c.values(), filled(40.0));
}

TEST_F(FiveElementsChart, TogglesSitAtTheRightOfTheTopMargin) {
    auto& c = make(600, 520);
    const CWnd* picture = c.GetDlgItem(CKVRChart5ElementsChina::kPictureToggleId);
    const CWnd* document = c.GetDlgItem(CKVRChart5ElementsChina::kDocumentToggleId);
    ASSERT_TRUE(picture && document);
    CRect p, d;
    picture->GetWindowRect(&p);
    document->GetWindowRect(&d);
    // GetWindowRect gives screen coordinates. They are converted so that the expected numbers do
    // not depend on where the window stands.
    c.ScreenToClient(&p);
    c.ScreenToClient(&d);
    // Each toggle is 36 wide and 24 high with a gap of 12 between them. The right one ends at 591,
    // 9 short of the width of 600, and both stay within the top 30 pixels.
    EXPECT_EQ(p, CRect(555, 3, 591, 27));
    EXPECT_EQ(d, CRect(507, 3, 543, 27));
}

TEST_F(FiveElementsChart, DocumentToggleHandsTheTextToTheHelpRoutine) {
    auto& c = make();
    // Both callbacks hold a reference to this list, so it has to outlive the click that may run
    // them.
    QStringList opened;
    HelpLauncher launcher;
    launcher.openDocument = [&opened](const QString& target) {
        opened << target;
        return true;
    };
    launcher.startProgram = [&opened](const QString& program, const QStringList&, const QString&) {
        opened << program;
        return true;
    };
    c.SetHelpLauncher(launcher);
    // Every text is its name here, so the link, joined to the program folder
    // without a separator, leaves the folder: nothing opens.
    const QString previous = g_programFolder;
    g_programFolder = QStringLiteral("/opt/quorvane");
    g_languageTable.RegisterStringNames();
    click(CKVRChart5ElementsChina::kDocumentToggleId);
    // The program folder is global, so it is put back as soon as the click is done.
    g_programFolder = previous;
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FiveElementsChart, EachPositionShowsItsColourInItsOuterHalf) {
    auto& c = make();
    // At 100 every half has its full size, so a sample point near the outer edge is still covered
    // by the fill.
    show(filled(100.0));
    const QImage image = canvasImage(c);
    save(image, QStringLiteral("five_elements_full"));
    const Geometry geo = FiveElementsLayout(plotArea());
    const PointF ring = centreOf(geo.ring);
    struct Case {
        Geometry::Position position;
        Rgb fill;
    };
    const Case cases[] = {
        {Geometry::Fire, {255, 0, 0}},      {Geometry::Wood, {0, 255, 64}},
        {Geometry::Earth, {255, 255, 0}},   {Geometry::Water, {62, 158, 255}},
        {Geometry::Metal, {245, 245, 245}},
    };
    for (const Case& cs : cases) {
        // Outwards from the ring and a little to the side, clear of the labels.
        const PointF centre = centreOf(geo.boxes[cs.position]);
        // Dividing by the length gives the direction from the ring to the position. (-uy, ux) is
        // that direction turned by a right angle and serves as the step to the side. For a
        // position straight above the ring, with direction (0, -1), the sample lies 0.38 d above
        // its centre and 0.18 d to the right.
        const float dx = centre.X - ring.X, dy = centre.Y - ring.Y;
        const float len = std::hypot(dx, dy);
        const float ux = dx / len, uy = dy / len;
        const int x = static_cast<int>(centre.X + 0.38f * geo.d * ux - 0.18f * geo.d * uy);
        const int y = static_cast<int>(centre.Y + 0.38f * geo.d * uy + 0.18f * geo.d * ux);
        EXPECT_TRUE(kvrtest::Near(RgbAt(image, x, y), cs.fill, 4))
            << cs.position << " " << RgbAt(image, x, y);
    }
    // The warm circle's upper half.
    const RectF warm = geo.boxes[Geometry::Warm];
    // The point lies near the left edge and a tenth of the height above the middle. It is about
    // 0.36 diameters from the centre and so still inside the circle.
    EXPECT_TRUE(kvrtest::Near(RgbAt(image, static_cast<int>(warm.X + 0.15f * warm.Width),
                                    static_cast<int>(warm.Y + 0.4f * warm.Height)),
                              Rgb{255, 0, 0}, 4));
}

TEST_F(FiveElementsChart, TheRingInteriorIsTheBlueGradient) {
    auto& c = make();
    show(filled(100.0));
    const QImage image = canvasImage(c);
    const RectF area = plotArea();
    const PointF centre = centreOf(FiveElementsLayout(area).ring);
    // The position as a fraction of the plot's height, where 0.5 is the middle of the gradient and
    // 1 its lower edge.
    const float t = (centre.Y - area.Y) / area.Height; // below the middle: towards the edge colour
    const auto mix = [t](int middle, int edge) {
        // Doubling the distance from the middle makes the mix run from 0 at t = 0.5 to 1 at t = 1.
        // At t = 0.6 the green is 128 - 64 * 0.2 = 115.2, cut to 115.
        return static_cast<int>(middle + (edge - middle) * (t - 0.5f) * 2.0f);
    };
    const Rgb expected{0, mix(128, 64), mix(192, 96)};
    EXPECT_TRUE(
        kvrtest::Near(RgbAt(image, static_cast<int>(centre.X), static_cast<int>(centre.Y)), expected, 6))
        << RgbAt(image, static_cast<int>(centre.X), static_cast<int>(centre.Y)) << " " << expected;
}

TEST_F(FiveElementsChart, TheMarkerStandsInItsColumn) {
    auto& c = make();
    const ElementDiagramLook look = CKVRChart5ElementsChina::WindowLook(1.0f);
    // Uses the same plot and the window's look at scale 1, so the computed bar matches the one the
    // chart draws.
    const RectF gradient = ElementGradientRect(plotArea(), look);
    struct Case {
        const char* name;
        FiveElementValues values;
        float marker;
    };
    // The outer cases reach the ends through the limits. Inner 0 against outer 100 gives a ratio
    // near 0, far below 0.5, and the reverse a ratio far above 1.5. Equal values give exactly 1.
    const Case cases[] = {
        {"inner weak", sides(0.0, 100.0), 0.0f},
        {"balanced", filled(30.0), 50.0f},
        {"inner strong", sides(100.0, 0.0), 100.0f},
    };
    // The samples are taken below the bar, at 0.35 of its height under the lower edge, where the
    // marker stands.
    const int y = static_cast<int>(gradient.GetBottom() + 0.35f * gradient.Height);
    for (const Case& cs : cases) {
        show(cs.values);
        const QImage image = canvasImage(c);
        save(image, QStringLiteral("five_elements_marker_%1").arg(static_cast<int>(cs.marker)));
        const int x = static_cast<int>(ElementMarkerX(gradient, cs.marker));
        EXPECT_EQ(RgbAt(image, x, y), kWhite) << cs.name;
        // A second place well away from the marker: 20 for a marker at 0, 70 for one at 50, and 80
        // for one at 100, where adding 20 would leave the scale. It must not be white, or a wholly
        // white strip would pass the check above.
        const int away =
            static_cast<int>(ElementMarkerX(gradient, cs.marker > 50.0f ? 80.0f : 20.0f + cs.marker));
        EXPECT_NE(RgbAt(image, away, y), kWhite) << cs.name;
    }
}

TEST_F(FiveElementsChart, PictureModeScreenshot) {
    auto& c = make();
    show(sides(20.0, 70.0));
    // The click has to follow show(), because new values switch the chart back to the diagram.
    click(CKVRChart5ElementsChina::kPictureToggleId);
    const QImage image = windowImage(c);
    save(image, QStringLiteral("five_elements_picture"));
    // The panel's translucent blue over the plot's gradient, inside its edge.
    const RectF area = plotArea();
    // Sampled 14 pixels in from the plot's left side and halfway down.
    const Rgb panel = RgbAt(image, static_cast<int>(area.X + 14), static_cast<int>(area.Y + area.Height / 2));
    EXPECT_EQ(panel.r, 0);
    // The colour under the panel varies with the gradient, so only the absence of red and the lead
    // of blue over green are checked.
    EXPECT_GT(panel.b, panel.g);
}

TEST(FiveElementsReport, DrawsOnWhitePaperWithABlackPentagram) {
    kvrtest::FixtureRecords records;
    std::vector<int> first, second;
    ASSERT_TRUE(GetCleanRR(records.normal(), &first));
    ASSERT_TRUE(GetCleanRR(records.premature(), &second));
    kvrtest::ReportPage page(210.0f, 160.0f, 1, 1);
    const RectF section = page.block(0, 0);
    // Two examinations compared: each in its half, 1 unit apart.
    RectF left(section.X, section.Y, section.Width / 2.0f - 1.0f, section.Height);
    // The right half is a copy of the left one moved by half the section, so both drawings have
    // the same size and can be checked by the same loop.
    RectF right = left;
    right.X += section.Width / 2.0f;
    CKVRChart5ElementsChina::DrawReport(page.graphics(), left, first, 600.0f);
    CKVRChart5ElementsChina::DrawReport(page.graphics(), right, second, 600.0f);
    // With no graphics to draw on, the call just has to return. The left half keeps the drawing
    // made above.
    CKVRChart5ElementsChina::DrawReport(nullptr, left, first, 600.0f);
    page.save(QStringLiteral("five_elements_report"));

    for (const RectF& half : {left, right}) {
        const Geometry geo = FiveElementsLayout(half);
        const PointF centre = centreOf(geo.ring);
        // In the window the ring is filled with the blue gradient, while on the page the paper has
        // to show through.
        EXPECT_EQ(QColor(page.pixelAt(centre.X, centre.Y)), QColor(Qt::white)) << "ring interior";
        // A quarter of the way along the pentagram's line from Fire to Metal.
        RectF inner = geo.ring;
        // Inflate moves each side, so -0.1 of the width on both sides leaves 0.8 of it. The
        // pentagram's corners then lie 0.3 * 0.8 = 0.24 ring widths from the centre.
        inner.Inflate(-0.1f * geo.ring.Width, -0.1f * geo.ring.Width);
        const float r = 0.3f * inner.Width;
        // With y pointing down, 270 degrees is the top. 414 is 270 + 144, two steps of 72 degrees
        // on, because a pentagram's line skips one corner.
        const float a0 = 270.0f / 180.0f * 3.1415927f, a1 = 414.0f / 180.0f * 3.1415927f;
        // Weights of 0.75 and 0.25 give a point on the straight line between the two corners:
        // about 0.147 r to the right of the centre and 0.548 r above it.
        const float x = centre.X + r * (0.75f * std::cos(a0) + 0.25f * std::cos(a1));
        const float y = centre.Y + r * (0.75f * std::sin(a0) + 0.25f * std::sin(a1));
        EXPECT_EQ(QColor(page.pixelAt(x, y)), QColor(Qt::black)) << "pentagram line";
        // The middle of each balance bar is its green.
        const RectF gradient = ElementGradientRect(half, CKVRChart5ElementsChina::ReportLook(1.0f));
        const QColor mid(
            page.pixelAt(gradient.X + 0.45f * gradient.Width, gradient.Y + 0.5f * gradient.Height));
        // The sample lies at 0.45 of the width, slightly before the middle, so bounds on red and
        // green are used instead of one exact colour.
        EXPECT_LT(mid.red(), 80);
        EXPECT_GT(mid.green(), 180);
    }
}
