/*
 * Checks how band powers of a heart-beat interval series become points and a text report. The
 * first tests take the single rules with numbers on both sides of their limits: the level of a
 * band's share, the points for total power and for LF/HF, and the grade that joins the two. The
 * later ones pass whole sets of powers through the numeric scores and the text, which use
 * different rules for a share without a level and for the total. The last starts from raw
 * intervals and covers refused input.
 */
#include "KVRSDK/Numkit/BandScoreReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BandScoreReport, ShareLevels) {
    struct Case {
        int band;
        double share;
        int levels;
        int level;
    };
    // A share can fit more than one level, so the order of trial decides: in band 4, 1.75 gives 2
    // although 1.65 gives 4. The answer −1 means that no level fits.
    const Case cases[] = {
        {4, 1.75, 7, 2}, // lower levels are tried first
        {4, 1.65, 7, 4}, {0, 9.0, 7, 0},
        {0, 2.6, 7, 6},  {0, 2.6, 6, -1}, // the numeric scores know levels 0..5 only
        {3, 6.0, 7, -1},                  // above every range
        {3, 2.5, 7, 2},  {1, 8.0, 7, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandShareLevel(c.band, c.share, c.levels), c.level)
            << "band " << c.band << " share " << c.share;
}

TEST(BandScoreReport, PowerAndRatioPoints) {
    struct Case {
        double value;
        double points;
    };
    // Values that fall between two neighbouring ranges get 3 points: 7502 gives 0 and 8000 gives
    // 2.5, but 7502.5 gives 3. The ratio 2.05 below behaves likewise.
    const Case tp[] = {{11360, 3},  {7502.5, 3}, {7502, 0}, {4362, 0},  {4361.5, 3},
                       {1000, 1.5}, {999, 2},    {0, 2},    {8000, 2.5}};
    for (const Case& c : tp)
        EXPECT_EQ(TotalPowerPoints(c.value), c.points) << "TP " << c.value;
    const Case ratio[] = {{2.05, 3}, {0, 3}, {1.0, 0}, {2.1, 0.5}, {6.5, 2.5}, {7.5, 3}};
    for (const Case& c : ratio)
        EXPECT_EQ(LfHfPoints(c.value), c.points) << "LF/HF " << c.value;
}

TEST(BandScoreReport, CombinedGrades) {
    struct Case {
        double tp, ratio;
        std::string text;
        double points;
    };
    // Power and ratio must both lie within the same grade; otherwise the text is dashes and the
    // points are 0, as for 500 with 4.1 instead of 4.2.
    const Case cases[] = {
        {5000, 1.5, "0.0 ball", 0}, {4000, 2.5, "0.5 ball", 0.5}, {1200, 3.5, "1.5 ball", 1.5},
        {500, 4.2, "2.0 ball", 2},  {500, 4.1, "--- ball", 0},    {11361, 5, "3.0 ball", 3},
        {11360, 5, "--- ball", 0},  {7502.5, 5, "--- ball", 0},   {5000, 2.05, "--- ball", 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no grade gives, so a 0 must have been written by the call.
        double points = -1;
        EXPECT_EQ(CombinedGrade(c.tp, c.ratio, points), c.text) << c.tp << " " << c.ratio;
        EXPECT_EQ(points, c.points);
    }
}

BandScorePowers powers(const std::vector<double>& shares, double tp, double lf, double hf) {
    BandScorePowers p;
    // Turns percentages into absolute powers: 9% of 10000 is 900. The list must hold kScoredBands
    // values.
    for (int b = 0; b < kScoredBands; ++b)
        p.bands[b] = shares[b] * tp / 100;
    p.tp = tp;
    p.lf = lf;
    p.hf = hf;
    return p;
}

TEST(BandScoreReport, Text) {
    double total = -1;
    // Band 3 has no level for 6.00%, so nothing follows its equals sign. The total is the 2.5 of
    // the combined grade alone, from 5000 / 1000 = 5.0 and a power of 10000.
    const std::wstring text =
        FormatBandScores(powers({9.0, 10.0, 9.0, 6.0, 4.5, 2.0, 0.7}, 10000, 5000, 1000), total);
    EXPECT_EQ(text, L"\n[0] 9.00% = 0.0\n[1] 10.00% = 0.0\n[2] 9.00% = 0.0\n[3] 6.00% = "
                    L"\n[4] 4.50% = 0.0\n[5] 2.00% = 0.0\n[6] 0.70% = 0.0"
                    L"\nTP = 10000, LF/HF = 5.0 -> 2.5 ball\nTotal Score = 2.50\n\n");
    EXPECT_EQ(total, 2.5);
}

TEST(BandScoreReport, Scores) {
    struct Case {
        const char* name;
        BandScorePowers powers;
        std::vector<double> scores;
    };
    // The seven band scores are followed by those for LF/HF and total power. Here a share without
    // a level scores 3, and so does the ratio when HF is 0. The total is the plain sum, 3 + 1.5 +
    // 2.5 = 7 in the first case.
    const Case cases[] = {
        {"share above every range",
         powers({9.0, 10.0, 9.0, 6.0, 4.5, 2.0, 0.7}, 10000, 5000, 1000),
         {0, 0, 0, 3, 0, 0, 0, 1.5, 2.5}},
        {"no HF", powers({1.0, 8.0, 11.0, 2.5, 1.8, 1.5, 0.3}, 800, 100, 0), {3, 0.5, 1, 1, 1, 0.5, 1, 3, 2}},
        {"no power", BandScorePowers{}, {3, 3, 3, 3, 3, 3, 3, 3, 2}},
    };
    for (const Case& c : cases) {
        double scores[kBandScores];
        double total = -1;
        ScoreBandPowers(c.powers, scores, total);
        double sum = 0;
        for (int i = 0; i < kBandScores; ++i) {
            EXPECT_EQ(scores[i], c.scores[i]) << c.name << " score " << i;
            sum += c.scores[i];
        }
        EXPECT_EQ(total, sum) << c.name;
    }
}

TEST(BandScoreReport, FromAnRRSeries) {
    std::vector<int> rr(64);
    for (int i = 0; i < 64; ++i)
        rr[i] = (int[]){850, 800, 750, 800}[i % 4]; // all power at 0.25 cycles per beat: HF
    // The deviations from the mean of 800 are 50, 0, −50 and 0, so the variance is 5000 / 4 =
    // 1250, all of it in one frequency.
    const BandScorePowers p = ComputeBandScorePowers(rr.data(), 64);
    EXPECT_NEAR(p.tp, 1250, 1e-6);
    EXPECT_NEAR(p.hf, 1250, 1e-6);
    EXPECT_NEAR(p.lf, 0, 1e-9);

    double scores[kBandScores], total = -1, lfhf = -1, tp = -1;
    ASSERT_EQ(ComputeBandScores(rr.data(), 64, scores, &total, &lfhf, &tp), 1);
    EXPECT_EQ(tp, p.tp);
    EXPECT_NEAR(lfhf, 0, 1e-9);
    // The old content must be replaced, not extended: the report has to begin at position 0.
    std::wstring text = L"old";
    double textTotal = -1;
    ASSERT_EQ(FormatBandScoreText(rr.data(), 64, &textTotal, &text), 1);
    EXPECT_EQ(text.rfind(L"\n[0] 0.00% = ", 0), 0u);
    EXPECT_NE(text.find(L"TP = 1250, LF/HF = 0.0 -> --- ball"), std::wstring::npos);

    EXPECT_EQ(ComputeBandScores(nullptr, 64, scores, &total, &lfhf, &tp), 0);
    EXPECT_EQ(FormatBandScoreText(nullptr, 64, &textTotal, &text), 0);
    EXPECT_EQ(FormatBandScoreText(rr.data(), 0, &textTotal, &text), 0);
}

} // namespace
