// The colour columns chart: the layout, the value bands and the clamping of
// values, each column's top at its value in the flat and the shaded style,
// updating and removing columns by key, and the tooltips by list position.
#include "app/charts/KVRChartColorColumns.h"

#include "tests/support/charts/ChartFixture.h"

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// A plot of 500 × 300 pixels at (9, 30), as the trends page sets margins.
constexpr int kLeft = 9, kTop = 30, kRight = 9, kBottom = 9;
// With the margins added, the chart is 9 + 500 + 9 = 518 wide and 30 + 300 + 9 = 339 high, so plot
// coordinates become canvas coordinates by adding kLeft and kTop.
constexpr int kPlotW = 500, kPlotH = 300;

const Gdiplus::Color kLow(220, 60, 60), kMiddle(230, 180, 40), kHigh(60, 170, 60), kText(40, 40, 90);

struct Key {
    const char* key;
    Gdiplus::Color colour;
};
// The trends page's five columns.
const Key kPageColumns[] = {{"A", Gdiplus::Color(48, 168, 255)},
                            {"B", Gdiplus::Color(48, 200, 48)},
                            {"C", Gdiplus::Color(255, 168, 48)},
                            {"D", Gdiplus::Color(255, 48, 255)},
                            {"H", Gdiplus::Color(255, 48, 48)}};

Rgb rgbOf(const Gdiplus::Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}

// Lets a test read the tooltips.
class TestColumns : public CKVRChartColorColumns {
public:
    // The tooltip control belongs to the chart, so its texts are asked for with the chart as the
    // owning window and the tool's id.
    QString tip(UINT id) { return m_tooltip.GetText(this, id); }
};

class ColorColumns : public kvrtest::ChartFixture<TestColumns> {
protected:
    // Style 1 gives the flat columns and 0 the shaded ones. The flag passed to middleOf and topOf
    // has to match, because the two styles have different bands.
    TestColumns& makeColumns(int style) {
        TestColumns& c = makeChart(kLeft + kPlotW + kRight, kTop + kPlotH + kBottom, [&](TestColumns& ch) {
            ch.SetAccentColor(Gdiplus::Color(96, 192, 0));
            ch.SetMargins(kLeft, kTop, kRight, kBottom);
            ch.SetCaption(QStringLiteral("Indices"), FALSE);
            ch.SetFrameStyle(3);
            ch.SetColumnStyle(style);
        });
        return c;
    }
    // Five columns banded low, middle, high, labelled with their keys.
    void addBanded(CKVRChartColorColumns& c) {
        // The keys are new to the chart, so SetColumn adds the columns. The page colours in
        // kPageColumns are left out here; all five columns share the same three band colours.
        for (const Key& k : kPageColumns)
            c.SetColumn(QString::fromLatin1(k.key), QString::fromLatin1(k.key), kLow, kMiddle, kHigh, kText,
                        0, QString());
    }
    // The x of column i's middle and the y of its top for a value.
    static int middleOf(int i, bool flat) {
        // The layout is asked for five columns, so the result only fits a chart that holds five.
        // One column's start lies width + gap = 102.9 pixels after the previous one.
        const auto l = CKVRChartColorColumns::LayoutColumns(kPlotW, kPlotH, 5, flat);
        return static_cast<int>(kLeft + l.margin + i * (l.width + l.gap) + l.width / 2);
    }
    static int topOf(float value, bool flat) {
        const auto l = CKVRChartColorColumns::LayoutColumns(kPlotW, kPlotH, 5, flat);
        // A hundredth of the area height stands for one unit, counted up from the bottom of the
        // area. Flat and at 80: 30 + 54 + 192 - 1.92 * 80 = 122.4, cut to 122.
        return static_cast<int>(kTop + l.band + l.areaHeight - l.areaHeight / 100 * value);
    }
};

} // namespace

TEST(ColorColumnsLayout, FiveColumnsOn500Pixels) {
    struct Case {
        bool flat;
        float band;
    };
    for (const Case& c : {Case{false, 49.0f}, Case{true, 54.0f}}) {
        const auto l = CKVRChartColorColumns::LayoutColumns(500, 300, 5, c.flat);
        EXPECT_FLOAT_EQ(l.gap, 24.5f);
        EXPECT_FLOAT_EQ(l.width, 78.4f);
        EXPECT_FLOAT_EQ(l.band, c.band);
        // A band is kept free above and below the area: 300 - 2 * 49 = 202 for the shaded style
        // and 300 - 2 * 54 = 192 for the flat one.
        EXPECT_FLOAT_EQ(l.areaHeight, 300 - 2 * c.band);
    }
    // Without columns the width must come out as zero, not as the result of a division by the
    // count.
    EXPECT_FLOAT_EQ(CKVRChartColorColumns::LayoutColumns(500, 300, 0, false).width, 0.0f);
}

TEST_F(ColorColumns, BandsClampingAndTopsInTheFlatStyle) {
    struct Case {
        float value, stored;
        Gdiplus::Color band;
    };
    // The limits belong to the lower band: 33 is still low and 66 still middle, while half a unit
    // more moves to the next band. 250 is cut to 100.
    const Case cases[] = {
        {33, 33, kLow}, {33.5f, 33.5f, kMiddle}, {66, 66, kMiddle}, {66.5f, 66.5f, kHigh}, {250, 100, kHigh},
    };
    TestColumns& chart = makeColumns(1);
    addBanded(chart);
    for (int i = 0; i < 5; ++i)
        chart.SetColumnValue(QString::fromLatin1(kPageColumns[i].key), cases[i].value);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("color-columns-flat"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_FLOAT_EQ(chart.columnValue(QString::fromLatin1(kPageColumns[i].key)), cases[i].stored);
        // The top is worked out from the stored value. The raw 250 would give 276 - 480 = -204, a
        // row outside the picture.
        const int x = middleOf(i, true), top = topOf(cases[i].stored, true);
        // Two pixels inside the column the flat fill is the plain band colour, so an exact match
        // is asked for. The check two pixels above the top proves that the column ends there.
        EXPECT_EQ(RgbAt(image, x, top + 2), rgbOf(cases[i].band));
        EXPECT_FALSE(Near(RgbAt(image, x, top - 2), rgbOf(cases[i].band), 40));
    }
}

TEST_F(ColorColumns, TopsInTheShadedStyle) {
    TestColumns& chart = makeColumns(0);
    addBanded(chart);
    // One low, one middle and two high values, then a zero that tests the lower limit.
    const float values[5] = {20, 45, 70, 90, 0};
    for (int i = 0; i < 5; ++i)
        chart.SetColumnValue(QString::fromLatin1(kPageColumns[i].key), values[i]);
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("color-columns-shaded"));
    const auto l = CKVRChartColorColumns::LayoutColumns(kPlotW, kPlotH, 5, false);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A value of zero is stored as 1, as the last check of this test confirms for column H, so
        // a sliver of column is left to sample.
        const float stored = values[i] <= 0 ? 1 : values[i];
        const Gdiplus::Color band = stored > 66 ? kHigh : stored > 33 ? kMiddle : kLow;
        // Dark at the left edge, the band colour at the right.
        const int top = topOf(stored, false);
        // Samples half way down the column, but at least two pixels below its top. With 2.02
        // pixels per unit, 20 gives 20 pixels, while the value 1 would give only one.
        const int y = top + std::max(2, static_cast<int>(l.areaHeight / 100 * stored / 2));
        const int left = static_cast<int>(kLeft + l.margin + i * (l.width + l.gap) + 2);
        const int right = static_cast<int>(kLeft + l.margin + i * (l.width + l.gap) + l.width - 2);
        EXPECT_TRUE(Near(RgbAt(image, right, y), rgbOf(band), 12)) << RgbAt(image, right, y);
        // Red can stand for brightness here because all three band colours contain some; the least
        // is 60 in kHigh.
        EXPECT_LT(RgbAt(image, left, y).r, RgbAt(image, right, y).r);
        // Just above the top: the background.
        const Rgb above = RgbAt(image, middleOf(i, false), top - 3);
        // No band colour reaches these limits, since their largest red is 230 and their largest
        // green 180; a sample inside a column would fail.
        EXPECT_GT(above.r, 240);
        EXPECT_GT(above.g, 230);
    }
    EXPECT_FLOAT_EQ(chart.columnValue(QStringLiteral("H")), 1.0f);
}

TEST_F(ColorColumns, ColumnsAreKeptByKey) {
    TestColumns& chart = makeColumns(1);
    for (const Key& k : kPageColumns)
        EXPECT_EQ(
            chart.AddColumn(QString::fromLatin1(k.key), QString::fromLatin1(k.key), k.colour, 0, QString()),
            TRUE);
    // An empty key is refused, so the count below stays at five.
    EXPECT_EQ(chart.AddColumn(QString(), QStringLiteral("x"), kLow, 0, QString()), FALSE);
    EXPECT_EQ(chart.columnCount(), 5);
    chart.SetColumnValue(QStringLiteral("B"), 80);
    chart.SetColumnValue(QStringLiteral("Z"), 80); // no such key
    chart.SetColumnValue(QString(), 80);
    // Setting an existing key keeps its place and value, and takes the new colours.
    EXPECT_EQ(
        chart.SetColumn(QStringLiteral("B"), QStringLiteral("b"), kLow, kMiddle, kHigh, kText, 0, QString()),
        TRUE);
    EXPECT_EQ(chart.columnCount(), 5);
    EXPECT_FLOAT_EQ(chart.columnValue(QStringLiteral("B")), 80);
    // B was added with a single colour of its own. Its kept value of 80 is above 66, so the high
    // colour at the top shows that the new bands are in use.
    EXPECT_EQ(RgbAt(canvasImage(chart), middleOf(1, true), topOf(80, true) + 2), rgbOf(kHigh));
    // -1 is the answer for an unknown key. It cannot be mistaken for a stored value, which the
    // other tests show held between 1 and 100.
    EXPECT_FLOAT_EQ(chart.columnValue(QStringLiteral("Z")), -1);

    EXPECT_EQ(chart.RemoveColumn(QStringLiteral("Z")), FALSE);
    EXPECT_EQ(chart.RemoveColumn(QString()), FALSE);
    EXPECT_EQ(chart.RemoveColumn(QStringLiteral("A")), TRUE);
    EXPECT_EQ(chart.columnCount(), 4);
    EXPECT_EQ(chart.RemoveAllColumns(), TRUE);
    EXPECT_EQ(chart.columnCount(), 0);
}

TEST_F(ColorColumns, TooltipIdsFollowTheListPosition) {
    TestColumns& chart = makeColumns(1);
    chart.AddColumn(QStringLiteral("A"), QStringLiteral("A"), kLow, 0, QStringLiteral("Index A"));
    chart.AddColumn(QStringLiteral("B"), QStringLiteral("B"), kLow, 0, QStringLiteral("Index B"));
    chart.AddColumn(QStringLiteral("C"), QStringLiteral("C"), kLow, 0, QString());
    // The ids count from 1201 in list order, so they belong to a position and not to a key.
    EXPECT_EQ(chart.tip(1201), QStringLiteral("Index A"));
    EXPECT_EQ(chart.tip(1202), QStringLiteral("Index B"));
    chart.RemoveColumn(QStringLiteral("A"));
    // Removing A moves B to the first place, and its text has to move to the first id with it.
    EXPECT_EQ(chart.tip(1201), QStringLiteral("Index B"));
}

TEST_F(ColorColumns, APictureStandsInForTheLabel) {
    TestColumns& chart = makeColumns(0);
    chart.AddColumn(QStringLiteral("A"), QStringLiteral("A"), kLow, 553, QString());
    chart.AddColumn(QStringLiteral("B"), QStringLiteral("B"), kLow, 999999, QString()); // does not load
    chart.SetColumn(QStringLiteral("A"), QStringLiteral("A"), kLow, kLow, kLow, kText, 0,
                    QString()); // keeps it
    const QImage image = canvasImage(chart);
    save(image, QStringLiteral("color-columns-picture"));
    const auto l = CKVRChartColorColumns::LayoutColumns(kPlotW, kPlotH, 2, false);
    // The picture's grey pie below column A; the label "B" below column B.
    int inkA = 0, inkB = 0;
    // The searched strip starts two pixels below the column area and stays within the lower band,
    // where the label or the picture stands.
    const int y0 = static_cast<int>(kTop + l.band + l.areaHeight + 2);
    for (int y = y0; y < y0 + static_cast<int>(l.band) - 4; ++y)
        for (int x = 0; x < static_cast<int>(l.width); ++x) {
            const Rgb a = RgbAt(image, static_cast<int>(kLeft + l.margin) + x, y);
            const Rgb b = RgbAt(image, static_cast<int>(kLeft + l.margin + l.width + l.gap) + x, y);
            // The background's red is far above 200, so a darker pixel counts as ink, whether it
            // comes from a picture or from text.
            inkA += a.r < 200 ? 1 : 0;
            inkB += b.r < 200 ? 1 : 0;
        }
    // The picture covers much more than one letter. Column B has to land between 20 and 500:
    // enough for its label, too little for a picture.
    EXPECT_GT(inkA, 500);
    EXPECT_GT(inkB, 20);
    EXPECT_LT(inkB, 500);
}
