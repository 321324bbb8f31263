// The block questionnaires CKVRChartQuest and CKVRChartQuest2: the block's
// rows and selectors, the answer message in every answering order, the data
// word's views, the two layouts by numbers and pixels that catch a wrong
// drawing.
#include "app/charts/KVRChartQuest.h"
#include "app/charts/KVRChartQuest2.h"

#include "tests/app/charts/QuestParent.h"

#include <algorithm>
#include <array>
#include <random>

using kvrtest::Near;
using kvrtest::Rgb;
using kvrtest::RgbAt;

namespace {

// Numbers the texts from zero, so an item's text later shows which place in the list it was taken
// from.
QStringList questionTexts(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("Item %1").arg(i);
    return texts;
}

// Runs the same set-up for both block questionnaires. The base fixture depends on Chart, so its
// members are reached through this->.
template <typename Chart> class QuestCharts : public kvrtest::QuestFixture<Chart> {
protected:
    void SetUp() override {
        kvrtest::QuestFixture<Chart>::SetUp();
        // The expected coordinates in the layout and pixel tests rest on these margins; changing
        // one moves them all.
        this->chart->SetMargins(9, 30, 9, 9);
        this->chart->SetColor(0xFFFFFFFF);
        // The qualified name picks the base class's SetTexts for both chart types, even where the
        // derived chart declares one of its own.
        this->chart->CKVRChartQuest::SetTexts(QStringLiteral("Dosha questionnaire"),
                                              QStringLiteral("Rate each statement"));
    }
    // The chart as the user sees it, selectors and all, two of them answered.
    void saveScreenshot(const char* name) {
        // Items 1 and 6 must exist and have selectors, so a block of at least seven has to be set
        // first. The selections stay changed, which is why callers take the image for their pixel
        // checks beforehand.
        this->chart->Item(1)->selector->SetSelection(4);
        this->chart->Item(6)->selector->SetSelection(2);
        this->advance();
        kvrtest::SavePng(kvrtest::WindowImage(*this->chart), name);
    }
    // SetQuestions removes the texts it uses from the list it is given, so it gets a local list.
    // The clock step lets due timers run before the caller reads rectangles or pixels.
    void setBlock(int count) {
        QStringList texts = questionTexts(count);
        this->chart->SetQuestions(texts, count);
        this->advance();
    }
    // Reports an answer straight to the chart without touching the selector. The index counts
    // headings too and is not checked, so tests can also send ids that belong to no question:
    // index -1 gives 10999.
    void answer(int index, int cell) {
        this->chart->SendMessage(WM_SELECTOR_CHANGED, CKVRChartQuest::kFirstSelectorId + index, cell);
        this->advance();
    }
    QRect selectorGeometry(int index) const { return this->chart->Item(index)->selector->geometry(); }
};

using QuestChart = QuestCharts<CKVRChartQuest>;
using Quest2Chart = QuestCharts<CKVRChartQuest2>;

TEST_F(QuestChart, BlocksTakeTheirTextsFromTheHeadOfTheListAndHoldAtMostEight) {
    struct Case {
        int texts, count, items;
    };
    for (const Case c :
         {Case{9, 9, 8}, Case{8, 8, 8}, Case{10, 4, 4}, Case{3, 8, 3}, Case{5, 0, 0}, Case{5, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.texts << " texts, count " << c.count);
        QStringList texts = questionTexts(c.texts);
        chart->SetQuestions(texts, c.count);
        ASSERT_EQ(chart->ItemCount(), c.items);
        // The texts taken are gone from the list and the rest stay for a next block: 10 texts with
        // a count of 4 leave 6.
        EXPECT_EQ(texts.size(), c.texts - c.items);
        for (int i = 0; i < c.items; ++i) {
            EXPECT_EQ(chart->Item(i)->text, QStringLiteral("Item %1").arg(i));
            const CSelectorBase* selector = chart->Item(i)->selector.get();
            // Places 0 and 4 are headings and have no selector; the ids of the others still follow
            // the item's place, so item 5 has the first id plus 5.
            EXPECT_EQ(selector == nullptr, i % 4 == 0) << i;
            if (selector) {
                EXPECT_EQ(selector->GetDlgCtrlID(), static_cast<int>(CKVRChartQuest::kFirstSelectorId) + i);
                EXPECT_EQ(selector->GetSelection(), 0);
            }
        }
    }
}

TEST_F(QuestChart, EveryAnsweringOrderSendsOneMessageAfterTheLastAnswer) {
    // Must start in ascending order, because next_permutation stops after the last ordering and
    // would skip those before the start. Six questions give 6! = 720 orders.
    std::array<int, 6> order{1, 2, 3, 5, 6, 7};
    // The fixed seed repeats the same answers on each run, so a failing order can be reproduced.
    std::mt19937 random(51);
    std::uniform_int_distribution<int> cell(1, 6);
    int orders = 0;
    do {
        // A new block drops the answers of the previous order. With those still standing, the
        // first report would count as a change to a complete block and send too early.
        setBlock(8);
        std::array<int, 8> answers{};
        for (int index : order)
            answers[index] = cell(random);
        for (size_t k = 0; k < order.size(); ++k) {
            answer(order[k], answers[order[k]]);
            ASSERT_EQ(parent.answers.size(), k + 1 == order.size() ? 1u : 0u) << "order " << orders;
        }
        // Packs three neighbouring answers into the upper three bytes and leaves the lowest zero:
        // 2, 3, 4 become 0x02030400.
        const auto word = [&](int first) {
            return (static_cast<DWORD>(answers[first]) << 24) | (answers[first + 1] << 16) |
                   (answers[first + 2] << 8);
        };
        EXPECT_EQ(parent.answers[0], (kvrtest::QuestParent::Answer{word(1), static_cast<LPARAM>(word(5))}));
        // The count checks above expect each order to start with no recorded message.
        parent.answers.clear();
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 720);
}

TEST_F(QuestChart, AChangedAnswerResendsAndOneGroupLeavesTheSecondWordZero) {
    setBlock(4);
    answer(1, 2);
    answer(2, 3);
    answer(3, 4);
    // The block is already complete, so this one change sends both words again; only the second
    // answer's byte differs, 03 becoming 06.
    answer(2, 6);
    ASSERT_EQ(parent.answers.size(), 2u);
    EXPECT_EQ(parent.answers[0], (kvrtest::QuestParent::Answer{0x02030400u, 0}));
    EXPECT_EQ(parent.answers[1], (kvrtest::QuestParent::Answer{0x02060400u, 0}));
}

TEST_F(QuestChart, ReportsNamingNoQuestionChangeNothing) {
    setBlock(4);
    answer(1, 2);
    answer(2, 3);
    answer(-1, 5); // id 10999
    answer(4, 5);  // 11000 + number of items
    answer(0, 5);  // the heading: counted by nobody
    EXPECT_TRUE(parent.answers.empty());
    // Item 3 was the last one open. Had a stray report counted as its answer, the message would
    // have come earlier or carried a 5.
    answer(3, 1);
    ASSERT_EQ(parent.answers.size(), 1u);
    EXPECT_EQ(parent.answers[0].first, 0x02030100u);
}

TEST_F(QuestChart, ABlockWithoutQuestionsNeverSends) {
    setBlock(1);
    EXPECT_EQ(chart->Item(0)->selector, nullptr);
    // Gives a message sent from a timer the chance to appear; with no question open, a plain test
    // for completeness would already hold.
    advance(100);
    EXPECT_TRUE(parent.answers.empty());
}

TEST_F(QuestChart, TheDataWordHidesAndShowsEverySelector) {
    setBlock(8);
    const auto visible = [&](bool expected) {
        for (int i = 0; i < chart->ItemCount(); ++i) {
            if (const CSelectorBase* selector = chart->Item(i)->selector.get()) {
                EXPECT_EQ(selector->IsWindowVisible() != FALSE, expected) << i;
            }
        }
    };
    visible(true);
    chart->SetData(1);
    visible(false);
    chart->SetData(0);
    visible(true);
}

// The expected values are rounded decimals and the layout is computed in floats, hence the
// tolerance.
void expectRect(const Gdiplus::RectF& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.X, x, 0.01);
    EXPECT_NEAR(r.Y, y, 0.01);
    EXPECT_NEAR(r.Width, w, 0.01);
    EXPECT_NEAR(r.Height, h, 0.01);
}

// 1000 x 700 with margins 9, 30, 9, 9: a plot of 982 x 661.
TEST_F(QuestChart, RowsTextColumnsAndSelectorsOfABlockOfEight) {
    setBlock(8);
    // The header ends at 49.83 + 112.37 = 162.2, where the first row starts. Eight rows of 65.975
    // then end at 690, one short of the plot's bottom at 691.
    expectRect(chart->HeaderRect(), 9, 49.83f, 980, 112.37f);
    const float rowHeight = 65.975f;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const CKVRQuestItem& item = *chart->Item(i);
        const float y = 162.2f + rowHeight * i;
        if (i % 4 == 0) {
            expectRect(item.textRect, 28.83f, y, 960.17f, rowHeight);
            expectRect(item.selectorRect, 0, 0, 0, 0);
            continue;
        }
        expectRect(item.textRect, 68.49f, y, 627.91f, rowHeight);
        expectRect(item.selectorRect, 696.4f, y, 292.6f, rowHeight);
        // The window takes whole pixels, so fractions are cut off: for item 1, 228.175 - 1.1492
        // gives a top of 227.
        EXPECT_EQ(selectorGeometry(i), QRect(740, static_cast<int>(y - 1.1492f), 204, 68));
    }
}

// 1018 wide with side margins of 9: a plot 1000 wide, narrowed to 740.
TEST_F(Quest2Chart, TheNarrowedLayoutPutsSelectorsFlushInTheirColumn) {
    // Comes before setBlock so that the block is laid out at the new width. The 740 wide strip is
    // centred: 9 + (1000 - 740) / 2 = 139.
    chart->MoveWindow(0, 0, 1018, 700);
    setBlock(8);
    const float height = 661;
    expectRect(chart->HeaderRect(), 139, 30, 738, 0.16f * height);
    expectRect(chart->FooterRect(), 139, 30 + height - 0.11f * height, 740, 0.11f * height);
    // Header and footer take 27% of the height and one unit stays free, so each row gets 481.53 /
    // 8, about 60.19.
    const float rowHeight = (height - 0.27f * height - 1) / 8;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const CKVRQuestItem& item = *chart->Item(i);
        const float y = 30 + 0.16f * height + rowHeight * i;
        if (i % 4 == 0) {
            expectRect(item.textRect, 139, y, 738, rowHeight);
            continue;
        }
        expectRect(item.textRect, 139, y, 584.6f, rowHeight);
        expectRect(item.selectorRect, 723.6f, y, 153.4f, rowHeight);
        EXPECT_EQ(selectorGeometry(i), QRect(723, static_cast<int>(y), 153, 51));
    }
}

TEST_F(QuestChart, AWhiteLineRunsUnderTheHeader) {
    setBlock(8);
    const QImage image = kvrtest::CanvasImage(*chart);
    saveScreenshot("QuestChart_block");
    // The header's bottom edge is at 162.2: the line covers 161.2 to 163.2.
    for (int x : {100, 500, 900})
        EXPECT_TRUE(Near(RgbAt(image, x, 162), Rgb{255, 255, 255}, 10)) << x << " " << RgbAt(image, x, 162);
    // Four pixels below the header's edge the white must be gone, so a line drawn too thick, or a
    // white plot, fails here.
    EXPECT_FALSE(Near(RgbAt(image, 500, 166), Rgb{255, 255, 255}, 60)) << RgbAt(image, 500, 166);
}

TEST_F(QuestChart, TheInformationViewFillsItsPanel) {
    setBlock(8);
    chart->SetData(1);
    advance();
    const QImage image = kvrtest::CanvasImage(*chart);
    kvrtest::SavePng(image, "QuestChart_information");
    // The panel's translucent (0,112,166) over the blue plot, at a point clear
    // of emblems and text.
    const Rgb fill = RgbAt(image, 900, 650);
    // The panel's colour has no red and neither does the plot under it, so this channel is exact
    // while the blended ones get a tolerance.
    EXPECT_EQ(fill.r, 0) << fill;
    EXPECT_NEAR(fill.g, 112, 25) << fill;
    EXPECT_NEAR(fill.b, 166, 25) << fill;
}

TEST_F(Quest2Chart, TextRectanglesAreOutlinedRedAndSelectorCellsGreen) {
    setBlock(8);
    const QImage image = kvrtest::CanvasImage(*chart);
    saveScreenshot("Quest2Chart_block");
    // Mostly the outline's colour: the edges fall between pixels.
    const auto near = [](const Rgb& c, const Rgb& expected) { return Near(c, expected, 40); };
    const CKVRQuestItem& item = *chart->Item(1);
    const int middle = static_cast<int>(item.textRect.Y + item.textRect.Height / 2);
    const Rgb left = RgbAt(image, static_cast<int>(item.textRect.X), middle);
    EXPECT_TRUE(near(left, Rgb{255, 0, 0})) << left;
    // The selector cell is sampled at its right edge, away from the side it shares with the red
    // text rectangle.
    const Rgb right = RgbAt(image, static_cast<int>(item.selectorRect.GetRight()), middle);
    EXPECT_TRUE(near(right, Rgb{0, 128, 0})) << right;
}

} // namespace
