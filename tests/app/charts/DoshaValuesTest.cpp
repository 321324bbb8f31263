// The dosha shares and the diagram geometry the dosha charts share: the
// derivation from sums and level indices, the element chart's shares,
// out-of-range inputs, and the places of the members for one box by number.
#include "app/charts/DoshaValues.h"
#include "app/charts/DoshaDiagramGeometry.h"

#include "KVRSDK/StringIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// One value for every index, so any mean of levels equals that value whichever indices an element
// reads and however often it counts one.
std::array<float, kLevelIndexCount> levelsOf(float value) {
    std::array<float, kLevelIndexCount> levels;
    levels.fill(value);
    return levels;
}

// Fixture levels: c0..c11 = 10, 20, ..., 120.
std::array<float, kLevelIndexCount> fixtureLevels() {
    // The levels all differ, so an element that reads a wrong index normally ends with a different
    // mean and fails.
    std::array<float, kLevelIndexCount> levels;
    for (int i = 0; i < kLevelIndexCount; ++i)
        levels[static_cast<std::size_t>(i)] = 10.0f * static_cast<float>(i + 1);
    return levels;
}

// The end index is excluded, so (kSpace, kVata) covers the members before kVata. The start value
// must be a float: std::accumulate adds in the type of its start value, and an int 0 would cut
// every partial sum to a whole number.
float sumOf(const DoshaShares& s, int from, int to) {
    return std::accumulate(s.begin() + from, s.begin() + to, 0.0f);
}

} // namespace

// A dosha's share is its sum as a percentage of the three sums: (1, 2, 3) has the total 6 and
// gives 16.67, 33.33 and 50. The levels play no part in these three shares or in the advice.
TEST(DoshaValues, SharesAndAdviceFromSumsAndLevels) {
    struct Case {
        const char* name;
        std::array<int, 3> sums;
        float vata, pitta, kapha;
        UINT advice;
    };
    // Besides a clear winner for each dosha, the table fixes the ties: kapha goes before pitta and
    // pitta before vata. Vata's advice therefore needs a sum strictly above both others.
    const Case cases[] = {
        {"vata dominant", {20, 10, 10}, 50, 25, 25, IDS_TEXT_VATA_DIET},
        {"kapha dominant", {1, 2, 3}, 100.0f / 6, 100.0f / 3, 50, IDS_TEXT_KAPHA_DIET},
        {"pitta dominant", {1, 3, 1}, 20, 60, 20, IDS_TEXT_PITTA_DIET},
        {"vata ties pitta: pitta", {2, 2, 1}, 40, 40, 20, IDS_TEXT_PITTA_DIET},
        {"vata ties kapha: kapha", {2, 1, 2}, 40, 20, 40, IDS_TEXT_KAPHA_DIET},
        {"all equal: kapha", {10, 10, 10}, 100.0f / 3, 100.0f / 3, 100.0f / 3, IDS_TEXT_KAPHA_DIET},
        {"pitta ties vata above kapha: pitta", {10, 10, 5}, 40, 40, 20, IDS_TEXT_PITTA_DIET},
    };
    const auto levels = fixtureLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = DeriveDoshaValues(c.sums.data(), levels.data());
        // This has to be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(d);
        EXPECT_NEAR(d->shares[kVata], c.vata, 1e-4);
        EXPECT_NEAR(d->shares[kPitta], c.pitta, 1e-4);
        EXPECT_NEAR(d->shares[kKapha], c.kapha, 1e-4);
        EXPECT_EQ(d->adviceTextId, c.advice);
        // The element shares form a whole of their own: the five add up to 100, separately from
        // the three doshas. The tolerance is wider than above because five rounded floats are
        // added.
        EXPECT_NEAR(sumOf(d->shares, kSpace, kVata), 100.0f, 1e-3);
    }
    // Both totals are positive, 20 and 10, so a check of the total alone would let these through.
    // A single sum of zero or below has to be enough for a refusal.
    for (const std::array<int, 3>& sums : {std::array<int, 3>{0, 10, 10}, std::array<int, 3>{5, -5, 10}})
        EXPECT_FALSE(DeriveDoshaValues(sums.data(), levels.data()));
}

TEST(DoshaValues, EachElementAveragesItsLevelMeanWithItsDosha) {
    // Sums (20, 10, 10): V 50, P 25, K 25. Levels 10..120:
    // space ((90 + 100) / 2 + 50) / 2 = 72.5, air ((70 + 80) / 2 + 50) / 2 = 62.5,
    // earth ((110 + 120) / 2 + 25) / 2 = 70, fire ((10 + 20 + 50 + 60) / 4 + 25) / 2 = 30,
    // water ((30 + 40 + 60) / 3 + 25) / 2 = 34.1667 (c5 counts twice).
    const int sums[3] = {20, 10, 10};
    const auto levels = fixtureLevels();
    const auto d = DeriveDoshaValues(sums, levels.data());
    ASSERT_TRUE(d);
    // The order is that of the member indices: space, air, earth, fire, water. The loop below
    // relies on it.
    const float raw[5] = {72.5f, 62.5f, 70.0f, 30.0f, 34.1666667f};
    // The raw values add up to 269.1667, and each share is its raw value scaled to a total of 100:
    // space becomes 72.5 * 100 / 269.1667 = 26.93.
    const float total = 72.5f + 62.5f + 70.0f + 30.0f + 34.1666667f;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(d->shares[static_cast<std::size_t>(i)], raw[i] * 100.0f / total, 1e-3) << i;
}

TEST(DoshaValues, LevelsOfARecordTooShortLeanOnTheDoshas) {
    // All levels -1 with sums (20, 10, 10): raw 24.5, 24.5, 12, 12, 12 (sum 85).
    const int sums[3] = {20, 10, 10};
    const auto levels = levelsOf(-1);
    const auto d = DeriveDoshaValues(sums, levels.data());
    ASSERT_TRUE(d);
    // Space and air average -1 with vata's 50, the other three with 25, then all are scaled: 24.5
    // * 100 / 85 = 28.8235 and 12 * 100 / 85 = 14.1176.
    const float expected[5] = {28.8235f, 28.8235f, 14.1176f, 14.1176f, 14.1176f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(d->shares[static_cast<std::size_t>(i)], expected[i], 1e-3) << i;
    // The label cuts the fraction off: 28.82 reads 28%, where rounding would read 29%.
    EXPECT_EQ(DoshaMemberLabel(QStringLiteral("Space"), d->shares[kSpace]), "Space\n28%");
}

TEST(DoshaValues, TheElementChartsShares) {
    // Without doshas only the proportions of the levels count: five raw values of 10 make 50, and
    // 10 * 100 / 50 = 20.
    const auto tens = levelsOf(10);
    for (float share : DeriveElementShares(tens.data()))
        EXPECT_FLOAT_EQ(share, 20.0f);
    // All levels 0: five raw values adding up to 0 give shares of 0, not NaN.
    const auto zeros = levelsOf(0);
    // NaN is unequal to everything, itself included, so this comparison also fails on a division
    // of 0 by 0.
    for (float share : DeriveElementShares(zeros.data()))
        EXPECT_EQ(share, 0.0f);
}

TEST(DoshaValues, OutOfRangeInputsGiveFiniteSharesAndSafeDrawing) {
    struct Case {
        const char* name;
        std::array<int, 3> sums;
        float level;
    };
    // With negative levels the averaging alone reaches zero or less. Levels of -50 give space (-50
    // + 50) / 2 = 0 and earth (-50 + 25) / 2 = -12.5. Sums (1, 100, 100) give vata about 0.5, so
    // level -1 puts space at about -0.25.
    const Case cases[] = {
        {"levels 300", {20, 10, 10}, 300},
        {"levels -50", {20, 10, 10}, -50},
        {"sums (1, 100, 100), levels -1", {1, 100, 100}, -1},
    };
    const Gdiplus::RectF box(0, 0, 1000, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto levels = levelsOf(c.level);
        const auto d = DeriveDoshaValues(c.sums.data(), levels.data());
        ASSERT_TRUE(d);
        for (int m = 0; m < kDoshaMemberCount; ++m) {
            const float share = d->shares[static_cast<std::size_t>(m)];
            EXPECT_TRUE(std::isfinite(share)) << m;
            const DoshaMemberPlace place = PlaceDoshaMember(box, m, share);
            // The unit of this box is 80, so the radius has to stay between 24 and 144 whatever
            // the share is. The small allowance covers float rounding.
            EXPECT_GE(place.radius, 0.2f * 80 * 1.5f - 1e-3) << m;
            EXPECT_LE(place.radius, 1.2f * 80 * 1.5f + 1e-3) << m;
            // From "M\n28%" the section after the line break is "28%", and dropping the last
            // character leaves the number.
            const QString percent = DoshaMemberLabel(QStringLiteral("M"), share).section('\n', 1);
            const int value = percent.chopped(1).toInt();
            EXPECT_TRUE(value >= 0 && value <= 100) << percent.toStdString();
        }
    }
}

TEST(DoshaDiagramGeometry, OneBoxByNumbers) {
    // Box 1000 × 800 at (0, 0): unit 80, centre (500, 400).
    const Gdiplus::RectF box(0, 0, 1000, 800);
    // The shorter side decides: a tenth of 800 is 80, while the width would give 100.
    EXPECT_FLOAT_EQ(DoshaDiagramUnit(box), 80);
    using Gdiplus::StringAlignment;
    struct Case {
        int member;
        float share;
        float cx, cy, radius;
        float labelX, labelY;
        StringAlignment h, v;
    };
    const StringAlignment kNear = Gdiplus::StringAlignmentNear, kFar = Gdiplus::StringAlignmentFar,
                          kCentre = Gdiplus::StringAlignmentCenter;
    // The radius is 120 * (0.2 + share / 100) with the share held to 0..100: 0 gives 24, 28.82
    // gives 58.584, and both 100 and 150 give 144. A label box is 4 radii wide and 2 high. Its
    // edge nearest the member lies 0.7 radii from the centre, so a box on the left starts at 4.7
    // radii. Vata's box is centred above it and ends one full radius up.
    const Case cases[] = {
        {kSpace, 0, 340, 160, 24, 340 - 4.7f * 24, 160 - 2.7f * 24, kFar, kFar},
        {kAir, 100, 660, 160, 144, 660 + 0.7f * 144, 160 - 2.7f * 144, kNear, kFar},
        {kEarth, 28.82f, 220, 440, 58.584f, 220 - 4.7f * 58.584f, 440 - 2.7f * 58.584f, kFar, kFar},
        {kFire, 0, 780, 440, 24, 780 + 0.7f * 24, 440 - 2.7f * 24, kNear, kFar},
        {kWater, 0, 500, 660, 24, 500 - 4.7f * 24, 660 + 0.7f * 24, kFar, kNear},
        {kVata, 0, 500, 280, 24, 500 - 2 * 24, 280 - 3 * 24, kCentre, kFar},
        {kPitta, 0, 580, 464, 24, 580 + 0.7f * 24, 464 + 0.7f * 24, kNear, kNear},
        {kKapha, 150, 420, 464, 144, 420 - 4.7f * 144, 464 + 0.7f * 144, kFar, kNear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const DoshaMemberPlace p = PlaceDoshaMember(box, c.member, c.share);
        EXPECT_NEAR(p.centre.X, c.cx, 1e-3);
        EXPECT_NEAR(p.centre.Y, c.cy, 1e-3);
        EXPECT_NEAR(p.radius, c.radius, 1e-3);
        EXPECT_NEAR(p.labelBox.X, c.labelX, 1e-2);
        EXPECT_NEAR(p.labelBox.Y, c.labelY, 1e-2);
        EXPECT_NEAR(p.labelBox.Width, 4 * c.radius, 1e-3);
        EXPECT_NEAR(p.labelBox.Height, 2 * c.radius, 1e-3);
        // The text is aligned towards the member: a box to its left is right-aligned (far), a box
        // to its right left-aligned (near).
        EXPECT_EQ(p.horizontal, c.h);
        EXPECT_EQ(p.vertical, c.v);
    }
    // The element chart's positions: factors times 0.6.
    const DoshaMemberPlace scaled = PlaceDoshaMember(box, kSpace, 0, 0.6f);
    // The scale shortens only the distance from the box's centre: 160 becomes 96 and 240 becomes
    // 144, which puts space at (404, 256).
    EXPECT_NEAR(scaled.centre.X, 500 - 0.6f * 160, 1e-3);
    EXPECT_NEAR(scaled.centre.Y, 400 - 0.6f * 240, 1e-3);

    // The box is moved by half a unit to show that the corners are whole numbers: vata's centre at
    // (500.5, 280.5) is expected as (500, 280). The corners come in the order vata, pitta, kapha.
    const auto triangle = DoshaTriangle(Gdiplus::RectF(0.5f, 0.5f, 1000, 800));
    EXPECT_EQ(triangle[0].X, 500);
    EXPECT_EQ(triangle[0].Y, 280);
    EXPECT_EQ(triangle[1].X, 580);
    EXPECT_EQ(triangle[2].Y, 464);
    // The circle is 7 units wide, 560, and centred across the box. Its top is at 104 and not 120,
    // so it sits 16, or 0.2 units, above the middle.
    const Gdiplus::RectF circle = ElementCircle(box);
    EXPECT_FLOAT_EQ(circle.X, 220);
    EXPECT_FLOAT_EQ(circle.Y, 104);
    EXPECT_FLOAT_EQ(circle.Width, 560);
    EXPECT_FLOAT_EQ(circle.Height, 560);

    EXPECT_EQ(DoshaMemberLabel(QStringLiteral("Vata"), 28.82f), "Vata\n28%");
    EXPECT_EQ(DoshaMemberLabel(QStringLiteral("Vata"), 150), "Vata\n100%");
    EXPECT_EQ(DoshaMemberLabel(QStringLiteral("Vata"), -5), "Vata\n0%");
    // NaN fails every ordered comparison, so it can slip past a plain range check. The label has
    // to show 0 for it all the same.
    EXPECT_EQ(DoshaMemberLabel(QStringLiteral("Vata"), std::nanf("")), "Vata\n0%");
}
