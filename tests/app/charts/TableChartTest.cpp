// The index table: its records (defaults, copies that own their pictures,
// ranges without limits), the range texts, the colouring rules as one table,
// the page's table built and filled cell by cell, the text and cell setters
// with their bounds, the row walk, tooltips, the three buttons, sampled
// pixels of the screen and print painters and screenshots of both.
#include "app/charts/KVRChartTable.h"
#include "app/charts/TableLayout.h"
#include "app/charts/TableNormRange.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/ImageHelpers.h"
#include "platform/format/Format.h"
#include "tests/app/charts/ButtonMessageParent.h"
#include "tests/app/charts/IndexTablePage.h"
#include "tests/support/charts/ChartFixture.h"
#include "tests/support/charts/ReportPage.h"

#include <optional>
#include <stdexcept>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;
using Cell = CKVRChartTableCell;
using Gdiplus::Color;
using Gdiplus::RectF;

namespace {

// The table's control id. The buttons pass it on in wParam, which is how a parent with several
// tables can tell them apart.
constexpr UINT kTableId = 779;
const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);

// Five colours that tell the slots apart.
const Color kDistinct[5] = {Color(255, 0, 0, 255), Color(255, 0, 200, 255), Color(255, 0, 255, 0),
                            Color(255, 255, 200, 0), Color(255, 255, 0, 0)};

// Leaves out the alpha value. Use it for colours that are painted opaque, and over or overWhite
// for the translucent ones.
Rgb rgbOf(const Color& c) {
    return {c.GetR(), c.GetG(), c.GetB()};
}

// A translucent colour over another.
Rgb over(const Color& c, const Rgb& under) {
    // Integer blending with rounding; the 127 is half the divisor. A channel of 108 with alpha 96
    // over 255 gives (10368 + 40545 + 127) / 255 = 200.
    const auto mix = [&c](int channel, int below) {
        return (channel * c.GetA() + below * (255 - c.GetA()) + 127) / 255;
    };
    return {mix(c.GetR(), under.r), mix(c.GetG(), under.g), mix(c.GetB(), under.b)};
}
Rgb overWhite(const Color& c) {
    return over(c, Rgb{255, 255, 255});
}

// The cells (not row headers) with their rectangles, as the painters place them.
struct PlacedCell {
    // Held as a copy, so an entry stays valid after the walk has ended and after the table's rows
    // have changed.
    Cell cell;
    RectF rect;
};
// Uses the same walk as the painters, so the expected positions follow the layout by themselves.
// The box must be the one the painter gets, in its unit: the plot rectangle in pixels for the
// screen, the block in millimetres for paper.
std::vector<PlacedCell> placedCells(const CKVRChartTable& table, const RectF& box) {
    std::vector<PlacedCell> placed;
    table_layout::WalkCells(table.GetCells(), table.GetRowCount(), box.X, box.Y, box.Width, box.Height,
                            [&placed](const Cell& c, const RectF& r) {
                                placed.push_back({c, r});
                            });
    return placed;
}

// The first placed value cell whose value is `value`'s text and so on.
const PlacedCell& valueCellNumber(const std::vector<PlacedCell>& placed, int n) {
    // Counts from 0 and takes CELL_VALUE only; a gradient value cell is passed over, because the
    // counter moves only after the kind has matched. The result refers into the caller's vector,
    // which must therefore outlive it.
    int seen = 0;
    for (const PlacedCell& p : placed)
        if (p.cell.kind == CELL_VALUE && seen++ == n)
            return p;
    // A wrong number ends the test with an exception, which the test framework reports as a
    // failure, instead of returning a reference to nothing.
    throw std::out_of_range("no such value cell");
}

Cell cellOf(int kind, Color background = kWhite) {
    Cell c;
    c.kind = kind;
    c.background = background;
    c.borderColor = Color(96, 192, 0);
    return c;
}

// Whether any pixel of the rectangle (pixels) is within `tolerance` of `c`.
bool anyPixelNear(const QImage& image, const QRect& r, const Rgb& c, int tolerance) {
    // The bounds of a QRect are inclusive, so the last row and column are looked at too. The
    // rectangle has to lie inside the image.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(RgbAt(image, x, y), c, tolerance))
                return true;
    return false;
}

// Gives each test a real parent window with a table as its child, on a clock that the test moves
// itself. A test calls make or makePageTable first; the other helpers read the current table and
// need it to exist.
class TableChart : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is created as a child of this window, so the window has to exist first. If
        // this fails, the fatal assertion keeps the test body from running at all.
        ASSERT_TRUE(parent.CreateEx(0, QString(), "Page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1700, 1000),
                                    nullptr, 0));
    }
    void TearDown() override {
        // The child goes before its parent: the table object is destroyed while the window it
        // belongs to still exists.
        table.reset();
        parent.DestroyWindow();
    }

    // A table set up as the page sets it up, laid out by its timer.
    CKVRChartTable& make(int width, int height) {
        // A second call in the same test replaces the table and destroys the one before, so
        // references from an earlier call must not be used any more.
        table = std::make_unique<CKVRChartTable>();
        EXPECT_TRUE(table->Create(QString(), "m_chartTable1", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, kTableId));
        tablepage::SetUpLooks(*table);
        // Time stands still under the manual clock, so the layout timer fires only when the test
        // advances it. Without this step the plot rectangle and the buttons would not be in place
        // yet.
        platform::TimerService::advance(10);
        return *table;
    }
    CKVRChartTable& makePageTable(int width = 800, int height = 900) {
        CKVRChartTable& t = make(width, height);
        // Rows come before values: the values are handed out in order to the value cells that
        // exist at the time of the call.
        tablepage::BuildValueRows(t);
        const std::vector<float> values = tablepage::FixtureValues();
        t.SetColumnValues(&values, TRUE);
        return t;
    }
    // One row of the given cells.
    static void addRow(CKVRChartTable& t, const std::vector<Cell>& cells) { t.AddRow(&cells); }
    CRect plotOf() const {
        CRect plot;
        table->GetPlotRect(&plot);
        return plot;
    }
    std::vector<PlacedCell> screenCells() const {
        const CRect plot = plotOf();
        return placedCells(*table,
                           RectF(static_cast<float>(plot.left), static_cast<float>(plot.top),
                                 static_cast<float>(plot.Width()), static_cast<float>(plot.Height())));
    }
    // Cuts off the fractions, so the point is the pixel at or just before the true centre.
    static QPoint centreOf(const RectF& r) {
        return QPoint(static_cast<int>(r.X + r.Width / 2), static_cast<int>(r.Y + r.Height / 2));
    }
    CRect buttonRect(UINT id) const { return chartbuttons::ChildRect(*table, *table->GetButton(id)); }
    void click(UINT id) { chartbuttons::ClickButton(*table, table->GetButton(id), id); }

    // The order of these members matters. They are destroyed in reverse, so the clock is manual
    // before the first window exists and stays so until the table and its parent are gone.
    platform::ManualClockScope clock;
    chartbuttons::ButtonMessageParent parent;
    std::unique_ptr<CKVRChartTable> table;
};

} // namespace

// --- records ---

TEST(TableRecords, DefaultsAndCopiesThatOwnTheirPictures) {
    const Cell blank;
    // A default cell is a row header, so a cell meant to show something needs its kind set. The
    // index of -1 stands for no value.
    EXPECT_EQ(blank.kind, CELL_ROW);
    EXPECT_EQ(blank.index, -1);
    EXPECT_EQ(blank.background.GetValue(), Color(255, 0, 0, 0).GetValue());
    EXPECT_FLOAT_EQ(blank.widthWeight, 1.0f);
    EXPECT_FALSE(blank.image);
    Cell percent;
    percent.kind = CELL_PERCENT;
    percent.text = QStringLiteral("55");
    // The text is "55", yet a dash is shown: while the index is still -1, a percent cell ignores
    // its text.
    EXPECT_EQ(table_layout::DisplayText(percent), QString(QChar(0x2014)));

    const Cell copyWithout = blank;
    EXPECT_FALSE(copyWithout.image);

    const UINT overlays[28] = {};
    // Held in an optional so that the source can be destroyed in the middle of the test, while
    // both copies live on.
    std::optional<Cell> source(std::in_place);
    source->image.reset(new Gdiplus::Bitmap(8, 6, PixelFormat32bppARGB));
    source->overlays = overlays;
    Cell copy = *source;
    Cell assigned;
    // The target already has a picture of its own, so the assignment must replace it and not only
    // fill an empty place. The height of 6 checked at the end can come only from the source.
    assigned.image.reset(new Gdiplus::Bitmap(2, 2, PixelFormat32bppARGB));
    assigned = *source;
    ASSERT_TRUE(copy.image);
    EXPECT_NE(copy.image.get(), source->image.get());
    EXPECT_NE(assigned.image.get(), source->image.get());
    // Unlike the picture, the overlay list is not copied: the cell keeps the caller's pointer, so
    // the list has to outlive each cell that refers to it.
    EXPECT_EQ(copy.overlays, overlays);
    // With the source gone, a copy that merely shared its picture would now point to freed memory.
    // Reading the sizes afterwards shows that each copy has a bitmap of its own.
    source.reset();
    EXPECT_EQ(copy.image.get()->GetWidth(), 8u);
    EXPECT_EQ(assigned.image.get()->GetHeight(), 6u);
}

TEST(TableRecords, RangeTexts) {
    // Sets only the two normal limits, since the range text is made from them; the critical limits
    // keep their defaults.
    const auto range = [](float low, float high, const char* format) {
        CKVRChartTableRange r;
        r.lowerNormal = low;
        r.upperNormal = high;
        r.format = QString::fromLatin1(format);
        return r;
    };
    struct Case {
        const char* name;
        CKVRChartTableRange range;
        QString text;
    };
    // The smaller limit is printed first, whichever way round the limits were given. In the last
    // case 1.25 is an exact binary value halfway between two results, and it rounds to the even
    // digit, giving 1.2 and not 1.3.
    const Case cases[] = {
        {"no limits", CKVRChartTableRange{}, QStringLiteral("-")},
        {"rising", range(60, 90, "%.0f"), QStringLiteral("[60-90]")},
        {"given high first", range(90, 60, "%.0f"), QStringLiteral("[60-90]")},
        {"one decimal", range(1.25f, 3.5f, "%.1f"), QStringLiteral("[1.2-3.5]")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table_range::RangeText(c.range), c.text) << c.name;
    // A format that does not take one floating value gives the marked text.
    for (const char* bad : {"%d", "%s", "%.1f %.1f", "%n"}) {
        EXPECT_TRUE(platform::format::IsFormatError(table_range::FormatValue(range(1, 2, bad), 1.0))) << bad;
        // Looks for the mark within the text and not for a marked text as a whole, because here
        // the formatted limits stand between brackets.
        EXPECT_TRUE(table_range::RangeText(range(1, 2, bad)).contains(platform::format::kFormatErrorMark))
            << bad;
    }
    // "%.0d" writes nothing for 0, as printf does.
    EXPECT_EQ(platform::format::Sprintf(QStringLiteral("%.0d%%"), 0), QStringLiteral("%"));
    EXPECT_EQ(platform::format::Sprintf(QStringLiteral("%.0d%%"), 42), QStringLiteral("42%"));
}

// --- colouring by norm range ---

TEST_F(TableChart, ValuesTakeTheColourOfTheRuleThatAppliesLast) {
    const float U = TABLE_UNSET_VALUE;
    // The limits are given in the order lower critical, lower normal, upper normal, upper
    // critical. Passing U leaves a limit out.
    const auto range = [](float l0, float l1, float l2, float l3, bool direction = false) {
        CKVRChartTableRange r;
        r.lowerCritical = l0;
        r.lowerNormal = l1;
        r.upperNormal = l2;
        r.upperCritical = l3;
        r.format = QStringLiteral("%.2f");
        r.direction = direction;
        return r;
    };
    using table_range::Slot;
    struct Case {
        const char* name;
        CKVRChartTableRange range;
        float value;
        std::optional<Slot> slot; // none: the background stays
    };
    const CKVRChartTableRange rising = range(10, 20, 30, 40);
    // Limits that descend describe a scale on which larger is worse at the lower end. The lower
    // critical limit is then the largest number, so 40.01 counts as critically low and 9.99 as
    // critically high.
    const CKVRChartTableRange falling = range(40, 30, 20, 10);
    // Without critical limits there is no step between: a value outside the normal band goes
    // straight to a critical slot.
    const CKVRChartTableRange band = range(U, 20, 30, U);
    // A value on a limit belongs to the milder side: 10 is low and 20 is normal on the rising
    // scale. The direction flag swaps the low and high slots and leaves normal alone. In the case
    // where the last rule wins, 22 is below the critical limit of 25 but also inside 20 to 30, and
    // the normal rule is applied later.
    const Case cases[] = {
        {"rising, below the critical limit", rising, 9.99f, Slot::CriticallyLow},
        {"rising, on the lower critical limit", rising, 10, Slot::Low},
        {"rising, just inside the low side", rising, 19.99f, Slot::Low},
        {"rising, on the lower normal limit", rising, 20, Slot::Normal},
        {"rising, on the upper normal limit", rising, 30, Slot::Normal},
        {"rising, just above the normal band", rising, 30.01f, Slot::High},
        {"rising, on the upper critical limit", rising, 40, Slot::High},
        {"rising, above the critical limit", rising, 40.01f, Slot::CriticallyHigh},
        {"falling, above its critical limit", falling, 40.01f, Slot::CriticallyLow},
        {"falling, on the lower critical limit", falling, 40, Slot::Low},
        {"falling, just outside the normal band", falling, 30.01f, Slot::Low},
        {"falling, on the lower normal limit", falling, 30, Slot::Normal},
        {"falling, on the upper normal limit", falling, 20, Slot::Normal},
        {"falling, just outside the other side", falling, 19.99f, Slot::High},
        {"falling, on the upper critical limit", falling, 10, Slot::High},
        {"falling, below its critical limit", falling, 9.99f, Slot::CriticallyHigh},
        {"only the normal band, below", band, 19.99f, Slot::CriticallyLow},
        {"only the normal band, on its start", band, 20, Slot::Normal},
        {"only the normal band, above", band, 30.01f, Slot::CriticallyHigh},
        {"direction flag, critically low", range(10, 20, 30, 40, true), 5, Slot::CriticallyHigh},
        {"direction flag, low", range(10, 20, 30, 40, true), 15, Slot::High},
        {"direction flag, normal", range(10, 20, 30, 40, true), 25, Slot::Normal},
        {"direction flag, critically high", range(10, 20, 30, 40, true), 45, Slot::CriticallyLow},
        // Below the lower critical limit and inside the band: the band wins.
        {"last rule wins", range(25, 20, 30, 40), 22, Slot::Normal},
        {"no rule applies", range(10, U, U, U), 5, std::nullopt},
    };
    CKVRChartTable& t = make(400, 300);
    t.SetRangeColors(kDistinct[0], kDistinct[1], kDistinct[2], kDistinct[3], kDistinct[4]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is shared by all cases, so committed rows and pending cells are both cleared.
        // A row left over would keep position 1 and take the value meant for the new one.
        t.ClearRows();
        t.ClearPendingCells();
        // Adds two cells, the value and its range text, that share one range. The odd background
        // of 1, 2, 3 is there to be recognised when no rule has changed it.
        t.AddRangeCells(cellOf(CELL_VALUE, Color(255, 1, 2, 3)), cellOf(CELL_RANGE), c.range);
        t.CommitRow();
        const std::vector<float> values{c.value};
        t.SetColumnValues(&values, FALSE);
        // Position 0 is the header that CommitRow puts before the row's cells, so the value cell
        // is at 1 and its range cell at 2.
        const Cell value = t.GetCells()[1];
        // The expected text comes from the same formatter, so the test does not depend on how a
        // float such as 9.99 rounds.
        EXPECT_EQ(value.text,
                  platform::format::Sprintf(QStringLiteral("%.2f"), static_cast<double>(c.value)));
        const Color expected = c.slot ? kDistinct[*c.slot] : Color(255, 1, 2, 3);
        EXPECT_EQ(value.background.GetValue(), expected.GetValue());
    }
}

TEST_F(TableChart, MissingValuesRangesWithoutLimitsAndCellsWithoutARange) {
    CKVRChartTable& t = make(400, 300);
    t.SetRangeColors(kDistinct[0], kDistinct[1], kDistinct[2], kDistinct[3], kDistinct[4]);
    CKVRChartTableRange limited;
    limited.lowerNormal = 1;
    limited.upperNormal = 2;
    limited.format = QStringLiteral("%.0f");
    CKVRChartTableRange none;
    none.format = QStringLiteral("%.1f");
    // The row that follows has seven entries: the header at 0, value and range at 1 and 2,
    // gradient and range at 3 and 4, and two cells without a range at 5 and 6.
    t.ClearPendingCells();
    t.AddRangeCells(cellOf(CELL_VALUE, kBlack), cellOf(CELL_RANGE), limited);
    t.AddRangeCells(cellOf(CELL_VALUE_GRADIENT, kBlack), cellOf(CELL_RANGE), none);
    Cell unranged = cellOf(CELL_VALUE, kBlack);
    unranged.text = QStringLiteral("old");
    t.AddCell(unranged, 1.0f, 1.0f);
    t.AddCell(unranged, 1.0f, 1.0f); // gets no value: too few
    t.CommitRow();
    // Three values for four cells that could take one. The first is missing, the second meets a
    // range without limits, the third goes to a cell without a range, and the last cell gets none.
    const std::vector<float> values{TABLE_UNSET_VALUE, 7.25f, 3.0f};
    t.SetColumnValues(&values, FALSE);
    const std::vector<Cell> cells = t.GetCells();
    EXPECT_EQ(cells[1].text, "-");
    // A missing value and a range without any limits both turn the cell white. That differs from a
    // range with some limits of which none applies, where the cell keeps its own background.
    EXPECT_EQ(cells[1].background.GetValue(), Color(255, 255, 255, 255).GetValue());
    EXPECT_EQ(cells[3].text, "7.2");
    EXPECT_EQ(cells[3].background.GetValue(), Color(255, 255, 255, 255).GetValue());
    EXPECT_EQ(cells[4].text, "-"); // the range cell of a range without limits
    // Cell 5 uses up the value 3.0 but has no range to format it with, and cell 6 is past the end
    // of the values. Both keep their text and background.
    for (int i : {5, 6}) {
        EXPECT_EQ(cells[static_cast<std::size_t>(i)].text, "old");
        EXPECT_EQ(cells[static_cast<std::size_t>(i)].background.GetValue(), kBlack.GetValue());
    }
    const std::vector<Cell> before = t.GetCells();
    // Null arguments must be ignored: neither a row nor a cell may be added by these three calls.
    t.SetColumnValues(nullptr, TRUE);
    t.SetColumnTexts(nullptr, nullptr, TRUE);
    t.AddRow(nullptr);
    EXPECT_EQ(t.GetCells().size(), before.size());
    EXPECT_EQ(t.GetRowCount(), 1);
}

// --- the page's table ---

TEST_F(TableChart, ThePageTableIsBuiltAndFilledCellByCell) {
    CKVRChartTable& t = makePageTable();
    EXPECT_EQ(t.GetRowCount(), 1 + 6 + tablepage::kIndexCount);
    const std::vector<Cell> cells = t.GetCells();
    // Each row takes one entry more than its cells. The heading has 3 cells and so 4 entries, each
    // of the 6 section rows has 2, and each of the 28 index rows has 4, which makes 128.
    ASSERT_EQ(cells.size(), std::size_t{4 + 6 * 2 + 28 * 4});
    // In a header the index is the number of cells that follow it, here 3. The next header is
    // therefore at position 4 and the first section's text at 5.
    EXPECT_EQ(cells[0].index, 3);
    EXPECT_EQ(cells[5].text, "Section 1");
    EXPECT_FLOAT_EQ(cells[5].widthWeight, 3.0f);

    // The slot of each fixture value by the range's kind (n % 4) and the
    // value's place (n % 3): below, inside and above the band.
    using table_range::Slot;
    // The rows differ in how their limits are set: rising, normal band only, reversed, and none at
    // all. The slots low and high therefore change sides in the third row, and the last row has no
    // slot.
    const std::optional<Slot> expected[4][3] = {
        {Slot::Low, Slot::Normal, Slot::High},
        {Slot::CriticallyLow, Slot::Normal, Slot::CriticallyHigh},
        {Slot::High, Slot::Normal, Slot::Low},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    const std::vector<float> values = tablepage::FixtureValues();
    int n = 0;
    for (std::size_t p = 0; p < cells.size(); ++p) {
        if (cells[p].kind != CELL_VALUE)
            continue;
        SCOPED_TRACE(n);
        const Cell& value = cells[p];
        const Cell& range = cells[p + 1];
        ASSERT_TRUE(value.range && range.range);
        // The value cell and the range cell behind it must refer to the same range object; equal
        // texts alone would not show that.
        EXPECT_EQ(*value.range, *range.range);
        EXPECT_EQ(range.text, table_range::RangeText(tablepage::RangeOf(n)));
        const float v = values[static_cast<std::size_t>(n)];
        if (v == TABLE_UNSET_VALUE) {
            EXPECT_EQ(value.text, "-");
            EXPECT_EQ(value.background.GetValue(), Color(255, 255, 255, 255).GetValue());
        } else {
            EXPECT_EQ(value.text,
                      platform::format::Sprintf(tablepage::RangeOf(n).format, static_cast<double>(v)));
            const std::optional<Slot> slot = expected[n % 4][n % 3];
            const Color colour = slot ? tablepage::kRangeColors[*slot] : Color(255, 255, 255, 255);
            EXPECT_EQ(value.background.GetValue(), colour.GetValue());
        }
        ++n;
    }
    // Makes sure that the loop met every index row. Without it the test would pass on a table in
    // which no value cell was found.
    EXPECT_EQ(n, tablepage::kIndexCount);
}

TEST_F(TableChart, RebuildingTheRowsGrowsTheRangeListAndKeepsEveryHandle) {
    CKVRChartTable& t = makePageTable();
    // Copies of the cells from the first build, with the range handles they had then. They are
    // compared with the ranges again once the list has grown.
    const std::vector<Cell> first = t.GetCells();
    EXPECT_EQ(t.GetRanges().size(), std::size_t{28});
    tablepage::BuildValueRows(t);
    tablepage::BuildValueRows(t);
    // Each build adds its 28 ranges to the list while the rows are replaced: three builds give 84
    // ranges but still 35 rows. Old ranges stay, so the handles in earlier copies of cells remain
    // valid.
    EXPECT_EQ(t.GetRanges().size(), std::size_t{84});
    EXPECT_EQ(t.GetRowCount(), 35);
    int n = 0;
    for (const Cell& cell : first) {
        if (cell.kind == CELL_VALUE) {
            // If growing the list moved its ranges in memory, these old handles would point to the
            // wrong place. Each must still give the text of the range it was made for.
            EXPECT_EQ(table_range::RangeText(**cell.range), table_range::RangeText(tablepage::RangeOf(n++)));
        }
    }
}

// --- texts, indexes and single cells ---

TEST_F(TableChart, TextsAndIndexesStopWhenCellsTextsOrIndexesRunOut) {
    CKVRChartTable& t = make(400, 300);
    addRow(t, {cellOf(CELL_PERCENT), cellOf(CELL_TEXT), cellOf(CELL_SCALE), cellOf(CELL_LEVEL)});
    addRow(t, {cellOf(CELL_PERCENT)});
    // Collects text and index of the kinds that take column texts. Row headers and the CELL_TEXT
    // cell are left out, so the two rows give four entries: percent, scale, level and the second
    // row's percent.
    const auto kindCellTexts = [&t] {
        QStringList texts;
        for (const Cell& c : t.GetCells())
            if (c.kind == CELL_PERCENT || c.kind == CELL_SCALE || c.kind == CELL_LEVEL)
                texts << c.text + ":" + QString::number(c.index);
        return texts;
    };
    const QStringList two{"a", "b"};
    t.SetColumnTexts(&two, nullptr, FALSE);
    // Two texts reach the first two cells, and the others stay as they were. The text cell between
    // them uses up none.
    EXPECT_EQ(kindCellTexts(), QStringList({"a:-1", "b:-1", ":-1", ":-1"}));
    const QStringList five{"p", "q", "r", "s", "t"};
    const std::vector<int> indexes{10, 20, 30};
    t.SetColumnTexts(&five, &indexes, FALSE);
    // With indexes given, the shorter list decides: three indexes end the run, so the fourth cell
    // gets no text although "s" was there for it.
    EXPECT_EQ(kindCellTexts(), QStringList({"p:10", "q:20", "r:30", ":-1"}));
    t.SetColumnTexts(&five, nullptr, FALSE);
    // Without an index list the texts run on to the fourth cell and the earlier indexes stay. The
    // fifth text finds no cell and is dropped.
    EXPECT_EQ(kindCellTexts(), QStringList({"p:10", "q:20", "r:30", "s:-1"}));
}

TEST_F(TableChart, SingleCellSettersIgnorePositionsOutsideTheSequence) {
    CKVRChartTable& t = make(400, 300);
    addRow(t, {cellOf(CELL_FILL), cellOf(CELL_FILL)});
    const UINT overlays[28] = {};
    // The sequence has the header at 0 and the cells at 1 and 2, so 3 is the first position past
    // its end.
    for (int position : {-1, 3, 1000}) {
        t.SetCellImage(position, new Gdiplus::Bitmap(4, 4, PixelFormat32bppARGB));
        t.SetCellIndex(position, 5.0);
        t.SetCellOverlays(position, overlays, 1);
    }
    for (const Cell& c : t.GetCells()) {
        EXPECT_FALSE(c.image);
        EXPECT_EQ(c.overlays, nullptr);
    }
    t.SetCellImage(2, new Gdiplus::Bitmap(4, 4, PixelFormat32bppARGB));
    t.SetCellIndex(2, 41.9);
    t.SetCellOverlays(1, overlays, 1);
    const std::vector<Cell> cells = t.GetCells();
    EXPECT_TRUE(cells[2].image);
    // The index is passed as a floating value and cut off, not rounded: 41.9 becomes 41.
    EXPECT_EQ(cells[2].index, 41);
    EXPECT_EQ(cells[1].overlays, overlays);
    EXPECT_EQ(cells[1].overlayFlag, 1);
}

// --- the row walk ---

TEST(TableLayout, RowsOfDifferentWidthSumsSpanTheWholeWidthAndTallCellsReachDown) {
    std::vector<Cell> cells;
    // Builds a row as the walk needs it: a header holding the number of cells and the sum of their
    // width weights, then the cells. A wrong sum would stretch or shrink the row.
    const auto row = [&cells](std::vector<float> weights, float height = 1.0f) {
        Cell header;
        header.index = static_cast<int>(weights.size());
        header.widthWeight = 0;
        for (float w : weights)
            header.widthWeight += w;
        cells.push_back(header);
        for (float w : weights) {
            Cell c;
            c.kind = CELL_TEXT;
            c.widthWeight = w;
            c.heightWeight = height;
            cells.push_back(c);
        }
    };
    row({1, 2});
    row({1, 1, 1, 1}, 2.0f);
    std::vector<RectF> rects;
    // Of 403 by 203 the walk uses 400 by 200, starting one unit in from the corner at 11 and 21.
    // The first row's weights 1 and 2 share 400 as 133.3 and 266.7, the second row's four cells
    // get 100 each, and both rows end at 411.
    table_layout::WalkCells(cells, 2, 10, 20, 403, 203,
                            [&rects](const Cell&, const RectF& r) { rects.push_back(r); });
    ASSERT_EQ(rects.size(), std::size_t{6});
    EXPECT_FLOAT_EQ(rects[0].X, 11);
    EXPECT_FLOAT_EQ(rects[0].Y, 21);
    EXPECT_FLOAT_EQ(rects[1].X + rects[1].Width, 411);
    EXPECT_FLOAT_EQ(rects[5].X + rects[5].Width, 411);
    EXPECT_FLOAT_EQ(rects[2].Y, 121);
    // A height weight of 2 makes the cell two rows high, 200, although the rows still start 100
    // apart. Nothing cuts the cell off at the end of its own row.
    EXPECT_FLOAT_EQ(rects[2].Height, 200);
    // No rows: nothing; a header claiming more cells than there are ends the walk.
    int visits = 0;
    table_layout::WalkCells(cells, 0, 0, 0, 100, 100, [&visits](const Cell&, const RectF&) { ++visits; });
    EXPECT_EQ(visits, 0);
    // Position 3 is the second row's header, after the first header and its two cells. It now
    // claims 50 cells where only 4 follow, so only the first row's 2 cells are visited.
    cells[3].index = 50;
    table_layout::WalkCells(cells, 2, 0, 0, 100, 100, [&visits](const Cell&, const RectF&) { ++visits; });
    EXPECT_EQ(visits, 2);
}

TEST_F(TableChart, ATableWithoutRowsPaintsNothing) {
    CKVRChartTable& t = make(400, 300);
    t.Render();
    EXPECT_EQ(t.GetRowCount(), 0);
    const QImage image = kvrtest::CanvasImage(t);
    const CRect plot = plotOf();
    // The cream plot background stays: top edge cream, the middle nearly white.
    EXPECT_TRUE(Near(RgbAt(image, plot.left + 50, plot.top), Rgb{252, 240, 201}, 4));
    EXPECT_TRUE(Near(RgbAt(image, plot.left + 50, plot.CenterPoint().y), Rgb{252, 251, 248}, 4));
}

// --- tooltips ---

TEST_F(TableChart, TooltipsAreAddedOnTheFirstPaintAndMovedLater) {
    // Created empty and laid out once its rows exist, as the page does.
    CKVRChartTable& t = make(0, 0);
    Cell tipped = cellOf(CELL_FILL);
    t.ClearPendingCells();
    t.AddCell(tipped, QStringLiteral("First"), 501, nullptr);
    t.AddCell(tipped, QStringLiteral("Second"), 502, nullptr);
    t.CommitRow();
    // Gives the window its first real size, which leads to the first paint with rows present. The
    // tools must exist after this, without a call to Render.
    t.MoveWindow(0, 0, 400, 300);
    CRect first, second;
    ASSERT_TRUE(t.GetToolTips().GetToolRect(&t, 501, &first));
    ASSERT_TRUE(t.GetToolTips().GetToolRect(&t, 502, &second));
    EXPECT_EQ(t.GetToolTips().GetText(&t, 502), "Second");
    const RectF r = screenCells()[0].rect;
    // The tool's area is the cell's rectangle with each edge cut to a whole pixel. The edges are
    // cut separately, so the width is not simply the cut-off width.
    EXPECT_EQ(first, CRect(static_cast<int>(r.X), static_cast<int>(r.Y), static_cast<int>(r.X + r.Width),
                           static_cast<int>(r.Y + r.Height)));

    // A second row halves the row height: the tools move, a new id gets none.
    t.ClearPendingCells();
    t.AddCell(tipped, QStringLiteral("Third"), 503, nullptr);
    t.CommitRow();
    t.Render();
    CRect moved;
    ASSERT_TRUE(t.GetToolTips().GetToolRect(&t, 501, &moved));
    EXPECT_EQ(moved.top, first.top);
    // The height should fall to about a half; two thirds leaves room for the borders and for
    // rounding.
    EXPECT_LT(moved.Height(), first.Height() * 2 / 3);
    // Tools are made only once, on the first paint. A cell added later is drawn, but its tooltip
    // id stays unknown.
    EXPECT_FALSE(t.GetToolTips().GetToolRect(&t, 503, &moved));
}

// --- buttons ---

TEST_F(TableChart, ButtonsTellTheParentWhichButtonOfWhichTable) {
    make(800, 300);
    struct Case {
        UINT button;
        UINT message;
    };
    for (const Case& c : {Case{776, WM_USER + 29}, Case{777, WM_USER + 30}, Case{778, WM_USER + 31}}) {
        // Cleared before each click, so the count of 1 below belongs to this button alone and
        // shows that a click sends exactly one message.
        parent.messages.clear();
        click(c.button);
        ASSERT_EQ(parent.messages.size(), std::size_t{1}) << c.button;
        EXPECT_EQ(parent.messages[0].message, c.message);
        EXPECT_EQ(parent.messages[0].wParam, WPARAM{kTableId});
        EXPECT_EQ(parent.messages[0].lParam, 0);
    }
    // Another child's click goes to the base: the mode toggle's flips the data word.
    table->CreateModeToggle(3, 276, 0, 0);
    // The toggle is a child of the table as well, but it switches the chart's own mode, so no
    // message may reach the parent.
    parent.messages.clear();
    kvrtest::ClickModeToggle(*table);
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(TableChart, ButtonsStandFromTheRightMarginAndHiddenOnesLeaveNoHole) {
    CKVRChartTable& t = make(800, 300);
    // Top margin 30: buttons 26 by 22, 6 apart, the first ending at 800 - 5 - 6 + 6.
    EXPECT_EQ(buttonRect(776), CRect(769, 4, 795, 26));
    // Each button starts 32 further left than the one before, 26 for its width and 6 for the gap:
    // the right edges are at 795, 763 and 731.
    EXPECT_EQ(buttonRect(777), CRect(737, 4, 763, 26));
    EXPECT_EQ(buttonRect(778), CRect(705, 4, 731, 26));
    EXPECT_TRUE(t.GetButton(777)->IsWindowVisible());
    t.ShowButtons(TRUE, FALSE, TRUE);
    // Sends the same size again, so that the buttons are placed anew with the changed visibility.
    t.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 300));
    EXPECT_FALSE(t.GetButton(777)->IsWindowVisible());
    EXPECT_EQ(buttonRect(776), CRect(769, 4, 795, 26));
    // With 777 hidden, 778 moves into its place while 776 stays where it was, because only visible
    // buttons take up room in the row.
    EXPECT_EQ(buttonRect(778), CRect(737, 4, 763, 26));
    // With the mode toggle the row starts 36 further left.
    t.CreateModeToggle(3, 276, 0, 0);
    t.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 300));
    EXPECT_EQ(buttonRect(776), CRect(733, 4, 759, 26));
}

// --- pixels of the screen painter ---

TEST_F(TableChart, AValueCellShowsItsTranslucentRangeColourOverWhite) {
    makePageTable();
    const QImage image = kvrtest::CanvasImage(*table);
    // Index 2 (n = 1) lies inside its band: normal.
    const std::vector<PlacedCell> placed = screenCells();
    const PlacedCell& normal = valueCellNumber(placed, 1);
    // The sample lies 5 pixels in from the left edge at half the height, past the border and away
    // from the text in the middle.
    const Rgb fill = RgbAt(image, static_cast<int>(normal.rect.X) + 5, centreOf(normal.rect).y());
    EXPECT_TRUE(Near(fill, overWhite(tablepage::kRangeColors[table_range::Normal]))) << fill;
    // The numbers are written out as well, since the check above would follow any change of the
    // page's colours unnoticed.
    EXPECT_TRUE(Near(fill, Rgb{200, 241, 200})) << fill;
}

TEST_F(TableChart, PercentCellsFillByBand) {
    CKVRChartTable& t = make(900, 300);
    struct Case {
        int index;
        Color band;
    };
    // One index for each band: -1 for no value is grey, 10 is red, 40 is amber and 80 is green,
    // all with alpha 64. At 150, beyond 100, the fill is opaque white and the background no longer
    // shows through.
    const Case cases[] = {{-1, Color(64, 200, 200, 200)},
                          {10, Color(64, 255, 0, 0)},
                          {40, Color(64, 255, 200, 0)},
                          {80, Color(64, 0, 255, 0)},
                          {150, Color(255, 255, 255)}};
    std::vector<Cell> row;
    for (const Case& c : cases) {
        Cell cell = cellOf(CELL_PERCENT);
        cell.index = c.index;
        row.push_back(cell);
    }
    // Percent cells fill over the plot background.
    const QImage background = kvrtest::CanvasImage(t);
    // Added only after the empty plot has been captured, because that picture supplies the colour
    // beneath each translucent fill.
    addRow(t, row);
    t.Render();
    const QImage image = kvrtest::CanvasImage(t);
    const std::vector<PlacedCell> placed = screenCells();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const RectF& r = placed[i].rect;
        const int x = static_cast<int>(r.X) + 6, y = static_cast<int>(r.Y) + 4;
        const Rgb top = RgbAt(image, x, y);
        // The background is a gradient, so it is read at the very same pixel. A single colour for
        // the whole plot would not fit cells sampled at another height.
        EXPECT_TRUE(Near(top, over(cases[i].band, RgbAt(background, x, y)), 4))
            << cases[i].index << ": " << top;
    }
}

TEST_F(TableChart, TheScaleMarkerTakesTheColourOfItsStep) {
    CKVRChartTable& t = make(800, 200);
    struct Case {
        int index;
        int level;
        Rgb colour;
    };
    // The index counts the seven steps from 1, while level counts them from 0: index 4 marks the
    // step with three others to its left.
    const Case cases[] = {{1, 0, {0, 128, 0}}, {4, 3, {255, 255, 0}}, {7, 6, {139, 0, 0}}};
    for (const Case& c : cases) {
        Cell scale = cellOf(CELL_SCALE);
        scale.index = c.index;
        addRow(t, {scale});
    }
    t.Render();
    const QImage image = kvrtest::CanvasImage(t);
    const std::vector<PlacedCell> placed = screenCells();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Half a unit is taken off each side, as for the drawn scale, so that the steps are
        // measured from the same edge.
        const RectF r(placed[i].rect.X + 0.5f, placed[i].rect.Y + 0.5f, placed[i].rect.Width - 1.0f,
                      placed[i].rect.Height - 1.0f);
        const float step = r.Width / 7.0f;
        // Samples a fifth of the way into the step, left of its middle. For a scale 700 wide a
        // step is 100, and level 3 is sampled at 320 and not at its centre of 350.
        const int x = static_cast<int>(r.X + (static_cast<float>(cases[i].level) + 0.2f) * step);
        const Rgb marker = RgbAt(image, x, static_cast<int>(r.Y + r.Height / 2));
        EXPECT_TRUE(Near(marker, cases[i].colour, 6)) << cases[i].index << ": " << marker;
    }
}

TEST_F(TableChart, TheRingIsFilledByItsIndex) {
    CKVRChartTable& t = make(800, 300);
    std::vector<Cell> row;
    for (int index : {42, 150}) {
        Cell ring = cellOf(CELL_FILL);
        ring.ring = 1;
        ring.index = index;
        row.push_back(ring);
    }
    addRow(t, row);
    t.Render();
    const QImage image = kvrtest::CanvasImage(t);
    const std::vector<PlacedCell> placed = screenCells();
    // An index of 42 gives yellow with alpha 156, which over white is 255, 255, 99. An index of
    // 150 is outside the scale, and the ring's inside stays white.
    const Rgb expected[2] = {overWhite(Color(156, 255, 255, 0)), Rgb{255, 255, 255}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const RectF& r = placed[i].rect;
        // The ring is a fifth of the cell's width and stands a twentieth of that width in from the
        // left and the top. In a cell 400 wide it is 80 across, and the sample lies 36 to the
        // right and 60 down, inside the ring near its left side.
        const float side = 0.2f * r.Width;
        const float x = r.X + 0.05f * r.Width + 0.2f * side;
        const float y = r.Y + 0.05f * r.Width + side / 2;
        const Rgb fill = RgbAt(image, static_cast<int>(x), static_cast<int>(y));
        EXPECT_TRUE(Near(fill, expected[i])) << i << ": " << fill;
    }
}

// --- the print painter ---

TEST_F(TableChart, OnPaperValuesTakeTheirRangeColourAndWhiteTextsTurnBlack) {
    CKVRChartTable& t = makePageTable();
    kvrtest::ReportPage page(210, 297, 1, 1);
    const RectF box = page.block(0, 0);
    t.PaintTable(page.graphics(), box.X, box.Y, box.Width, box.Height);
    const QImage image = page.image();
    page.save(QStringLiteral("table-print-a4"));
    const auto pixels = [](const RectF& mm) {
        // Cells are laid out in millimetres but looked up in pixels. Taking 3 pixels off each side
        // keeps the grid lines out of the search, as they would otherwise count as dark pixels.
        return QRect(QPoint(kvrtest::ReportPage::toPixels(mm.X) + 3, kvrtest::ReportPage::toPixels(mm.Y) + 3),
                     QPoint(kvrtest::ReportPage::toPixels(mm.X + mm.Width) - 3,
                            kvrtest::ReportPage::toPixels(mm.Y + mm.Height) - 3));
    };
    const std::vector<PlacedCell> placed = placedCells(t, box);
    // Taken without alpha, unlike on the screen: on paper the range colour is used for the text
    // and not as a translucent fill, so it appears at full strength.
    const Rgb normal = rgbOf(tablepage::kRangeColors[table_range::Normal]);
    const Rgb critical = rgbOf(tablepage::kRangeColors[table_range::CriticallyLow]);
    EXPECT_TRUE(anyPixelNear(image, pixels(valueCellNumber(placed, 1).rect), normal, 12));
    // The counterpart of the check above: the cell shows the normal colour and nothing close to
    // the critical one. Its wider tolerance makes this check stricter, not looser.
    EXPECT_FALSE(anyPixelNear(image, pixels(valueCellNumber(placed, 1).rect), critical, 30));
    // n = 13 is missing (its dash) and n = 3 has a range without limits.
    for (int n : {13, 3}) {
        const QRect cell = pixels(valueCellNumber(placed, n).rect);
        EXPECT_TRUE(anyPixelNear(image, cell, Rgb{0, 0, 0}, 40)) << n;
        EXPECT_FALSE(anyPixelNear(image, cell, normal, 30)) << n;
    }
    // No fills: the middle of the header row stays white.
    const RectF header = placed[0].rect;
    EXPECT_EQ(RgbAt(image, kvrtest::ReportPage::toPixels(header.X + 2),
                    kvrtest::ReportPage::toPixels(header.Y + 1)),
              (Rgb{255, 255, 255}));
}

TEST_F(TableChart, OnPaperADashAndAWhiteTextPrintBlack) {
    CKVRChartTable& t = make(400, 300);
    Cell white = cellOf(CELL_TEXT, Color(96, 192, 0));
    white.text = QStringLiteral("Head");
    white.textColor = kWhite;
    // The percent cell has no index and so prints its dash. The white text would vanish on paper,
    // since the green background behind it on the screen is not printed.
    addRow(t, {cellOf(CELL_PERCENT), white});
    kvrtest::ReportPage page(100, 40, 1, 1);
    const RectF box = page.block(0, 0);
    t.PaintTable(page.graphics(), box.X, box.Y, box.Width, box.Height);
    const QImage image = page.image();
    for (const PlacedCell& p : placedCells(t, box)) {
        // Both texts are centred, so 40 by 20 pixels around the middle of the cell are enough to
        // meet a stroke and stay clear of the border lines.
        const QRect centre(kvrtest::ReportPage::toPixels(p.rect.X + p.rect.Width / 2) - 20,
                           kvrtest::ReportPage::toPixels(p.rect.Y + p.rect.Height / 2) - 10, 40, 20);
        EXPECT_TRUE(anyPixelNear(image, centre, Rgb{0, 0, 0}, 40)) << p.cell.kind;
    }
}

// --- screenshots ---

TEST_F(TableChart, ScreenshotsOfThePageTable) {
    for (float points : {9.0f, 12.0f}) {
        // A new table for each size, so the second picture does not depend on what the first font
        // size left behind.
        CKVRChartTable& t = makePageTable();
        t.SetFontSize(points);
        t.Render();
        kvrtest::SavePng(kvrtest::WindowImage(t), QStringLiteral("table-page-%1pt").arg(points));
    }
}

TEST_F(TableChart, ScreenshotOfEveryCellKind) {
    CKVRChartTable& t = make(900, 520);
    t.SetRangeColors(kDistinct[0], kDistinct[1], kDistinct[2], kDistinct[3], kDistinct[4]);
    Cell text = cellOf(CELL_TEXT, Color(96, 192, 0));
    text.text = QStringLiteral("Header");
    text.shadow = true;
    text.shadowColor = kWhite;
    text.fontStyle = Gdiplus::FontStyleBold;
    Cell percent = cellOf(CELL_PERCENT);
    percent.index = 45;
    percent.text = QStringLiteral("45 %");
    Cell fill = cellOf(CELL_FILL, Color(255, 230, 240, 255));
    fill.text = QStringLiteral("Fill");
    Cell gradient = cellOf(CELL_VALUE_GRADIENT, Color(96, 222, 72, 59));
    gradient.text = QStringLiteral("1.5");
    Cell value = cellOf(CELL_VALUE, Color(96, 108, 219, 108));
    value.text = QStringLiteral("72");
    Cell range = cellOf(CELL_RANGE);
    range.text = QStringLiteral("[60-90]");
    Cell level = cellOf(CELL_LEVEL);
    level.index = 30;
    level.text = QStringLiteral("Level");
    // One cell of each kind side by side; the scale has a row of its own below. No pixel is
    // compared in this test: it produces a picture to look at, and fails only if set-up or
    // painting does.
    addRow(t, {text, percent, fill, cellOf(CELL_EMPTY), gradient, value, range, level});
    std::vector<Cell> scales;
    for (int index = 1; index <= 7; ++index) {
        Cell scale = cellOf(CELL_SCALE);
        scale.index = index;
        scales.push_back(scale);
    }
    addRow(t, scales);
    std::vector<Cell> rings;
    // The ends and the middle of the ring's fill: nothing, partly filled, and a value beyond the
    // scale.
    for (int index : {0, 42, 150}) {
        Cell ring = cellOf(CELL_FILL);
        ring.ring = 1;
        ring.index = index;
        rings.push_back(ring);
    }
    addRow(t, rings);
    Cell autofit = cellOf(CELL_FILL);
    autofit.text = QStringLiteral("Autofit");
    autofit.autofit = true;
    // Static because the cell keeps only the pointer. The table lives until TearDown, after the
    // test body has returned, and a local array would be gone by then.
    static const UINT overlays[28] = {276, 793, 794, 804, 276, 793, 794, 804, 276, 793, 794, 804, 276, 793,
                                      794, 804, 276, 793, 794, 804, 276, 793, 794, 804, 276, 793, 794, 804};
    Cell overlaid = cellOf(CELL_FILL);
    overlaid.overlayFlag = 1;
    overlaid.overlays = overlays;
    Cell picture = cellOf(CELL_FILL);
    // The cell takes over the loaded bitmap. Adding the row copies the cell together with its
    // picture, so the local cell can go out of scope without harm to the table.
    picture.image.reset(LoadPngResource(804));
    Cell edged = cellOf(CELL_FILL);
    edged.text = QStringLiteral("Edges");
    edged.topEdge = edged.bottomEdge = edged.leftEdge = edged.rightEdge = true;
    addRow(t, {autofit, overlaid, picture, edged});
    t.Render();
    kvrtest::SavePng(kvrtest::WindowImage(t), QStringLiteral("table-cell-kinds"));
}
