// The element and 2019 variants of the dosha chart: their values, the
// members they show, the element chart's fixed toggle, and screenshots of
// their diagrams and panels.
#include "app/charts/KVRChart5Elements.h"
#include "app/charts/KVRChartDoshas2019.h"

#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "tests/support/charts/ChartFixture.h"

using namespace Gdiplus;

namespace {

// The base class depends on the template parameter, so its members are found only through this->
// or a qualified name.
template <typename Chart> class DoshaVariantTest : public kvrtest::ChartFixture<Chart> {
protected:
    // The string names are registered before the base fixture is set up, so texts can be looked up
    // from the start of a test.
    void SetUp() override {
        g_languageTable.RegisterStringNames();
        kvrtest::ChartFixture<Chart>::SetUp();
    }
    // The string table is global. It is replaced after the base teardown, so the registered names
    // do not reach later tests.
    void TearDown() override {
        kvrtest::ChartFixture<Chart>::TearDown();
        g_languageTable = CKVRMLString();
    }
    Chart& make() {
        return this->makeChart(800, 600, [](Chart& c) {
            c.SetColor(Color(255, 255, 255));
            c.SetMargins(9, 30, 9, 9);
        });
    }
};

using ElementChartTest = DoshaVariantTest<CKVRChart5Elements>;
using Doshas2019ChartTest = DoshaVariantTest<CKVRChartDoshas2019>;

std::array<float, kLevelIndexCount> levelsOf(float value) {
    std::array<float, kLevelIndexCount> levels;
    levels.fill(value);
    return levels;
}

} // namespace

TEST_F(ElementChartTest, LevelsGiveTheElementSharesAndLeaveTheDoshas) {
    struct Case {
        float level;
        float share;
        bool diagram;
    };
    // Equal levels give 20 each whether they are 10 or 300, because only proportions count. Levels
    // of 0 leave every share at 0, and then the chart shows no diagram.
    const Case cases[] = {{10.0f, 20.0f, true}, {0.0f, 0.0f, false}, {300.0f, 20.0f, true}};
    for (const Case& c : cases) {
        CKVRChart5Elements& chart = make();
        // The array is a temporary that is gone after this statement, so the chart has to finish
        // reading the levels within the call.
        chart.SetElementValues(7, levelsOf(c.level).data());
        for (int i = 0; i < kElementCount; ++i)
            EXPECT_FLOAT_EQ(chart.shares()[static_cast<std::size_t>(i)], c.share) << c.level;
        for (int i = kVata; i < kDoshaMemberCount; ++i)
            EXPECT_EQ(chart.shares()[static_cast<std::size_t>(i)], 0.0f);
        EXPECT_EQ(chart.showsDiagram(), c.diagram) << c.level;
        EXPECT_TRUE(chart.adviceText().isEmpty());
    }
}

TEST_F(ElementChartTest, TheAdviceToggleKeepsItsEmptyRectangle) {
    CKVRChart5Elements& chart = make();
    // The new size gives the chart an occasion to place its toggles again, and the rectangle must
    // still be empty afterwards.
    chart.MoveWindow(0, 0, 300, 200);
    CWnd* toggle = chart.GetDlgItem(static_cast<int>(CKVRChartDoshas::kAdviceToggleId));
    ASSERT_NE(toggle, nullptr);
    CRect client;
    toggle->GetClientRect(&client);
    EXPECT_TRUE(client.IsRectEmpty());
}

TEST_F(ElementChartTest, Screenshots) {
    CKVRChart5Elements& chart = make();
    // Drawn before any values are set, which is the state the panel screenshot records.
    chart.Render();
    this->save(this->canvasImage(chart), "dosha_elements_panel");
    const std::array<float, kLevelIndexCount> levels = {42, 55, 37, 61, 48, 52, 30, 45, 58, 40, 66, 35};
    chart.SetElementValues(0, levels.data());
    const QImage diagram = this->canvasImage(chart);
    this->save(diagram, "dosha_elements_diagram");
    // The centred circle of 4.2 units crosses the plot's centre line at its top.
    CRect plot;
    chart.GetPlotRect(&plot);
    // The same rule as the diagram's unit: a tenth of the shorter side of the plot.
    const float unit = std::min(0.1f * plot.Width(), 0.1f * plot.Height());
    // 4.2 units are the full circle's 7 times the element chart's 0.6. Half of the height left
    // over lies above the circle.
    const int top = static_cast<int>(plot.top + (plot.Height() - 4.2f * unit) / 2);
    const QColor onCircle(diagram.pixel(plot.CenterPoint().x, top));
    // A lower bound instead of an exact colour lets a pixel pass that the pen covers only in part.
    EXPECT_GT(onCircle.green(), 150) << "the pale circle's pen";
}

TEST_F(Doshas2019ChartTest, SumsGiveTheDoshasAndTheAdvice) {
    CKVRChartDoshas2019& chart = make();
    chart.Render();
    this->save(this->canvasImage(chart), "dosha_2019_panel");
    const int sums[3] = {1, 2, 3};
    // Levels of -1 do not disturb the doshas, whose shares come from the sums alone: 1, 2 and 3 of
    // 6.
    chart.SetDoshaValues(sums, levelsOf(-1).data());
    this->save(this->canvasImage(chart), "dosha_2019_diagram");
    // The labels cut 16.67 to 16 and 33.33 to 33, so the three percentages shown add up to 99.
    EXPECT_EQ(DoshaMemberLabel("v", chart.shares()[kVata]), "v\n16%");
    EXPECT_EQ(DoshaMemberLabel("p", chart.shares()[kPitta]), "p\n33%");
    EXPECT_EQ(DoshaMemberLabel("k", chart.shares()[kKapha]), "k\n50%");
    // Kapha has the largest sum, 3, and so decides the advice.
    EXPECT_EQ(chart.adviceText(), g_languageTable.GetString(IDS_TEXT_KAPHA_DIET));
    EXPECT_TRUE(chart.showsDiagram());
}
