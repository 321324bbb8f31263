/*
 * Checks how InterpolateValueGrid spreads a small square of scores over a 182 x 220 picture. The
 * shared helper fills the cells with 0xFFFF before each call, so a cell that was skipped stays
 * recognisable. Scores from 0 to 100 become cell values from 0 to 1279, and a refused call has to
 * leave the cells as they were.
 */
#include "KVRSDK/Numkit/ValueGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 182;
constexpr int kHeight = 220;

// EXPECT_TRUE does not stop the test, so after a refused call the caller still gets cells, all of
// them 0xFFFF.
std::vector<uint16_t> picture(const std::vector<double>& scores, int gridSize = 5) {
    std::vector<uint16_t> cells(kWidth * kHeight, 0xFFFF);
    EXPECT_TRUE(InterpolateValueGrid(scores.data(), static_cast<int>(scores.size()), cells.data(), kWidth,
                                     kHeight, gridSize));
    return cells;
}

TEST(ValueGrid, EqualScoresGiveAnEvenPicture) {
    struct Case {
        double score;
        uint16_t cell;
    };
    // A cell is score * 12.79 cut to an integer: 50 gives 639.5, stored as 639. Scores outside 0
    // to 100 end at the nearer limit, and NaN counts as 0.
    const Case cases[] = {{50, 639}, {100, 1279}, {0, 0}, {150, 1279}, {-20, 0}, {std::nan(""), 0}};
    for (const Case& c : cases) {
        const auto cells = picture(std::vector<double>(25, c.score));
        EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [&](uint16_t v) { return v == c.cell; }))
            << "score " << c.score;
    }
}

TEST(ValueGrid, NodesHoldTheirScoresAndTheSplineOvershootIsClamped) {
    std::vector<double> scores(25, 0.0);
    scores[0] = 100;
    // Scores do not run row by row: in that order row 1, column 1 would be index 6, not 18.
    scores[18] = 70; // the node in row 1, column 1 (x 46, y 55)
    const auto cells = picture(scores);
    EXPECT_EQ(cells[0], 1279);
    // 70 * 12.79 is 895.3, cut to 895.
    EXPECT_EQ(cells[55 * kWidth + 46], 895);
    EXPECT_LT(cells[20], cells[0]);
    EXPECT_LT(cells[20 * kWidth], cells[0]);
    // the natural spline dips below zero beyond the first node: clamped to 0
    EXPECT_EQ(*std::min_element(cells.begin(), cells.begin() + kWidth), 0);
}

TEST(ValueGrid, EveryCellIsWritten) {
    std::vector<double> scores(100);
    for (size_t i = 0; i < scores.size(); ++i)
        scores[i] = static_cast<double>(i % 7) * 15;
    for (int gridSize : {5, 10}) {
        const auto cells = picture(scores, gridSize);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), 0xFFFF), 0) << "grid " << gridSize;
    }
    EXPECT_EQ(picture(scores, 7), picture(scores, 5)); // any other size means 5 x 5
    EXPECT_NE(picture(scores, 10), picture(scores, 5));
}

TEST(ValueGrid, RejectsMissingOrTooFewScores) {
    const std::vector<double> scores(99, 40.0);
    std::vector<uint16_t> cells(kWidth * kHeight, 7);
    struct Case {
        const double* scores;
        int count;
        uint16_t* cells;
        int gridSize;
    };
    const Case cases[] = {
        {scores.data(), 24, cells.data(), 5},
        {nullptr, 25, cells.data(), 5},
        {scores.data(), 25, nullptr, 5},
        {scores.data(), 99, cells.data(), 10}, // the 10 x 10 grid needs 100 scores
    };
    for (const Case& c : cases)
        EXPECT_FALSE(InterpolateValueGrid(c.scores, c.count, c.cells, kWidth, kHeight, c.gridSize));
    EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](uint16_t v) { return v == 7; }));
}

} // namespace
