// The six-element chart and its report painter: group percentages, labels
// and the balance of the inner against the outer halves, the information
// panel, and the report's values of a fixture series.
#include "app/charts/KVRChart6ElementsChina.h"

#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/StartupGlobals.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/FixtureRecords.h"
#include "tests/support/charts/ReportPage.h"

#include <cmath>
#include <numeric>

using namespace Gdiplus;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using Geometry = SixElementsGeometry;

namespace {

// Tests the six-element values from the raw numbers to the picture. Twelve values, four for each
// of three groups, become percentages within their group, and from these come the element labels,
// the balance marker and the size of the half circles. The tests first check this chain without a
// window, then derive values from a record's intervals, and at last sample pixels of the chart and
// of the report page at places taken from SixElementsLayout. This helper fixes the index order
// they share: group g fills the places 4g to 4g + 3.
SixElementValues groups(std::array<double, 4> a, std::array<double, 4> b, std::array<double, 4> c) {
    SixElementValues v{};
    for (size_t i = 0; i < 4; ++i) {
        v[i] = a[i];
        v[i + 4] = b[i];
        v[i + 8] = c[i];
    }
    return v;
}

} // namespace

TEST(SixElementsValues, GroupPercentages) {
    struct Case {
        std::array<double, 4> group;
        std::array<float, 4> shares;
    };
    // A value is divided by the sum of its own group only. In the second case the sum is 100, so
    // the values are their own percentages; an empty group must give 0 and not the NaN of 0 / 0.
    const Case cases[] = {
        {{1, 1, 1, 1}, {25, 25, 25, 25}},
        {{10, 30, 30, 30}, {10, 30, 30, 30}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}}, // no shares: 0 %, halves at half size
    };
    for (const Case& c : cases) {
        // The middle group holds other numbers than its neighbours, so a sum taken across groups
        // would spoil the shares checked in the first and the last.
        const ElementDisplayValues display = SixElementsDisplayValues(groups(c.group, {2, 2, 2, 2}, c.group));
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(display[i], c.shares[i]);
            EXPECT_FLOAT_EQ(display[i + 8], c.shares[i]);
            EXPECT_FALSE(std::isnan(display[i]));
        }
    }
    // An element's two halves lie in one group: (1, 1, 1, 1) gives it 50 %.
    const ElementDisplayValues even =
        SixElementsDisplayValues(groups({1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}));
    // The diagram is needed here only because its labels know which two halves belong to an
    // element.
    const ElementDiagram diagram = SixElementsDiagram(RectF(0, 0, 600, 500), {}, SixElementsSheet::Window);
    for (const ElementLabel& label : diagram.elementLabels)
        EXPECT_EQ(ElementLabelPercent(diagram, even, label), 50) << label.text;
    // The sum of the pair, truncated: 10 % and 30 % give 40 %.
    const ElementDisplayValues uneven =
        SixElementsDisplayValues(groups({10, 30, 30, 30}, {1, 1, 1, 1}, {1, 1, 1, 1}));
    EXPECT_EQ(ElementLabelPercent(diagram, uneven, diagram.elementLabels[5]), 40); // Metal: halves 0 and 1
}

TEST(SixElementsValues, BalanceOfInnerAgainstOuterShares) {
    const ElementDiagram diagram = SixElementsDiagram(RectF(0, 0, 600, 500), {}, SixElementsSheet::Window);
    struct Case {
        const char* name;
        SixElementValues values;
        float marker;
    };
    // The marker runs from 0 to 100 with balance at 50. In the inner strong case a 3 is 3 / 8 =
    // 37.5 % of its group and a 1 is 12.5 %, so the six inner halves sum to 225 and the six outer
    // ones to 75. The next case swaps the two sums and lands on the left end. Empty groups have no
    // ratio and count as balanced.
    const Case cases[] = {
        {"twelve equal values", groups({3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}), 50.0f},
        // Inner halves 0, 3, 4, 7, 9, 10 strong: ratio 3, the right end.
        {"inner strong", groups({3, 1, 1, 3}, {3, 1, 1, 3}, {1, 3, 3, 1}), 100.0f},
        {"outer strong", groups({1, 3, 3, 1}, {1, 3, 3, 1}, {3, 1, 1, 3}), 0.0f},
        {"all groups empty", SixElementValues{}, 50.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ElementBalanceMarker(diagram, SixElementsDisplayValues(c.values)), c.marker)
            << c.name;
}

TEST(SixElementsValues, ReportValuesFollowTheMinuteOfDay) {
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    // The same intervals are used at 480 and at 1200 minutes, so a difference can only come from
    // the time of day.
    const SixElementValues morning = CKVRChart6ElementsChina::ValuesOfIntervals(rr, 8 * 60);
    const SixElementValues evening = CKVRChart6ElementsChina::ValuesOfIntervals(rr, 20 * 60);
    EXPECT_NE(morning, evening);
    for (const SixElementValues& v : {morning, evening}) {
        const ElementDisplayValues display = SixElementsDisplayValues(v);
        // Holds for groups with a sum above zero, as this record gives; the shares of an empty
        // group would sum to 0.
        for (size_t g = 0; g < 3; ++g)
            EXPECT_NEAR(std::accumulate(display.begin() + 4 * g, display.begin() + 4 * g + 4, 0.0f), 100.0f,
                        1e-3f);
    }
    // No intervals give twelve zeros, which the display functions accept as empty groups.
    EXPECT_EQ(CKVRChart6ElementsChina::ValuesOfIntervals({}, 600), SixElementValues{});
}

class SixElementsChart : public kvrtest::ChartFixture<CKVRChart6ElementsChina> {
protected:
    // Without texts the labels are percentages alone, clear of the samples.
    void SetUp() override {
        // The table is emptied before the fixture's own set-up, so that the chart is made without
        // texts.
        g_languageTable = CKVRMLString();
        ChartFixture::SetUp();
    }
    CKVRChart6ElementsChina& make() {
        return makeChart(600, 520, [](CKVRChart6ElementsChina& c) {
            c.SetMargins(9, 30, 9, 9);
            c.SetFrameStyle(3);
        });
    }
    // Reads the rectangle from the current chart, so make() has to run first.
    RectF plotArea() const {
        CRect plot;
        chart->GetPlotRect(&plot);
        return RectF(plot.left, plot.top, plot.Width(), plot.Height());
    }
};

TEST_F(SixElementsChart, DiagramAndInformationPanel) {
    auto& c = make();
    EXPECT_EQ(c.values(), SixElementValues{});
    // Every group sums to 100, so the numbers are the percentages themselves; the 60 at index 5 is
    // the half sampled below.
    const SixElementValues values = groups({10, 30, 30, 30}, {10, 60, 10, 20}, {40, 20, 20, 20});
    c.SetValues(values.data());
    const QImage diagram = canvasImage(c);
    save(diagram, QStringLiteral("six_elements_diagram"));
    // The top circle's outer half (60 %, full size), above the ring, is red.
    const Geometry geo = SixElementsLayout(plotArea());
    const RectF top = geo.boxes[Geometry::Top];
    EXPECT_TRUE(kvrtest::Near(RgbAt(diagram, static_cast<int>(top.X + 0.2f * top.Width),
                                    static_cast<int>(top.Y + 0.3f * top.Height)),
                              Rgb{255, 0, 0}, 4));

    // The data word 1 switches to the information panel; setting values again, even the same ones,
    // brings the diagram back.
    c.SetData(1);
    EXPECT_TRUE(c.showsPanel());
    save(canvasImage(c), QStringLiteral("six_elements_panel"));
    c.SetValues(values.data());
    EXPECT_FALSE(c.showsPanel());
}

TEST(SixElementsReport, DrawsOnWhitePaper) {
    kvrtest::FixtureRecords records;
    std::vector<int> rr;
    ASSERT_TRUE(GetCleanRR(records.normal(), &rr));
    kvrtest::ReportPage page(160.0f, 130.0f, 1, 1);
    const RectF block = page.block(0, 0);
    CKVRChart6ElementsChina::DrawReport(page.graphics(), block, rr, 600.0f);
    // A null graphics must be harmless: the page drawn just before is saved and sampled after it.
    CKVRChart6ElementsChina::DrawReport(nullptr, block, rr, 600.0f);
    page.save(QStringLiteral("six_elements_report"));
    // The layout is computed from the same block as the drawing, so the sample point moves along
    // with the figure.
    const Geometry geo = SixElementsLayout(block);
    // Between the hexagram's diameters, off the centre where they cross.
    const float cx = geo.ring.X + geo.ring.Width / 2.0f;
    const float cy = geo.ring.Y + geo.ring.Height / 2.0f;
    EXPECT_EQ(QColor(page.pixelAt(cx + 0.05f * geo.d, cy - 0.2f * geo.d)), QColor(Qt::white));
}
