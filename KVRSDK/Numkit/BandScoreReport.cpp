/*
 * Turns a series of RR intervals into band powers and grades them by looking each value up in
 * tables of ranges. The position of the matching range is the level, and each level is worth half
 * a point. ComputeBandScorePowers makes the sums that both outputs share. The text and the numeric
 * scores then treat a value without a range differently, so their totals can differ for the same
 * series.
 */
#include "KVRSDK/Numkit/BandScoreReport.h"

#include "KVRSDK/Numkit/BeatSpectrum.h"
#include "KVRSDK/Numkit/BodyFrequencyBands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A range that includes both ends unless marked open; low > high: the level
// has no range.
struct Range {
    // Both ends count by default, so neighbouring ranges may share an end value; the lookups then
    // take the first that matches.
    double low;
    double high;
    bool openLow = false;
    bool openHigh = false;
    bool holds(double v) const { return (openLow ? v > low : v >= low) && (openHigh ? v < high : v <= high); }
};

// With low above high, no value can pass both tests, so the level is skipped but keeps its place
// in the row.
constexpr Range kNone = {1, 0};

constexpr Range kShareRanges[kScoredBands][7] = {
    {{8.77, 9.77}, {5.36, 8.76}, {4.35, 5.35}, {2.96, 4.34}, {1.75, 1.95}, {1.96, 2.54}, {2.55, 2.95}},
    {{9.52, 10.72}, {7.44, 9.51}, {4.23, 5.43}, {5.44, 6.22}, {6.23, 7.43}, {10.73, 14.84}, {14.85, 16.35}},
    {{8.78, 10.18}, {10.19, 10.57}, {10.58, 11.98}, {4.13, 8.77}, {2.0, 2.56}, {2.57, 3.37}, {3.38, 4.12}},
    {{3.33, 3.93}, kNone, {2.3, 2.9}, {2.91, 2.99}, {3.0, 3.32}, {3.94, 5.15}, {5.16, 5.66}},
    {{4.15, 5.75}, {3.06, 4.14}, {1.75, 1.95}, kNone, {1.55, 1.75}, {1.96, 2.44}, {2.45, 3.05}},
    {{1.63, 2.43}, {1.34, 1.62}, {4.13, 4.93}, {2.44, 4.12}, {0.91, 1.1}, {1.11, 1.12}, {1.13, 1.33}},
    {{0.59, 0.79}, {0.52, 0.58}, {0.25, 0.35}, {0.36, 0.4}, {0.41, 0.51}, {0.8, 2.51}, {2.52, 2.94}},
};

// Stands for no limit on that side.
constexpr double kHuge = 1e300;
// The one-sided rows ("below 1000", "above 4.1", "above 11360") exclude their end.
constexpr Range kBelow1000 = {-kHuge, 1000, false, true};
constexpr Range kAbove4_1 = {4.1, kHuge, true, false};
constexpr Range kAbove11360 = {11360, kHuge, true, false};

// A row of the text's grade table; it applies only when TP and LF/HF both lie in its ranges.
struct Grade {
    Range tp;
    Range ratio;
    const char* text;
    double points;
};

constexpr Grade kGrades[] = {
    {{4362, 7502}, {0.7, 2.0}, "0.0 ball", 0}, {{3552, 4361}, {2.1, 3.0}, "0.5 ball", 0.5},
    {{1395, 3551}, {3.1, 4.0}, "1.0 ball", 1}, {{1000, 1394}, {3.1, 4.0}, "1.5 ball", 1.5},
    {kBelow1000, kAbove4_1, "2.0 ball", 2},    {{7503, 11359}, kAbove4_1, "2.5 ball", 2.5},
    {kAbove11360, kAbove4_1, "3.0 ball", 3},
};

// Level 0 gives 0 points, level 5 gives 2.5 and level 6 gives 3.
double levelPoints(int level) {
    return level * 0.5;
}

// Formats in narrow characters and widens them one by one, which suits ASCII text only. Output
// beyond 127 characters is cut off.
template <typename... Args> std::wstring format(const char* pattern, Args... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

} // namespace

double BandScorePowers::Share(int band) const {
    return tp > 0 ? std::clamp(bands[band] * 100 / tp, 0.0, 100.0) : 0.0;
}

double BandScorePowers::LfHf() const {
    return hf > 0 ? lf / hf : 0.0;
}

BandScorePowers ComputeBandScorePowers(const int* rr, int n) {
    BandScorePowers p;
    const std::vector<double> power = ComputeBeatSpectrum(rr, n);
    for (int k = 1; k < static_cast<int>(power.size()); ++k) {
        if (!IsCountedBeatBin(k))
            continue;
        const double f = BeatBinFrequency(k);
        const int band = BodyBandOfBin(k);
        // A bin outside the seven bands still counts towards TP below, and may count towards LF or
        // HF.
        if (band >= 0 && band < kScoredBands)
            p.bands[band] += power[k];
        if (f >= 0.04 && f <= 0.15)
            p.lf += power[k];
        // Exactly 0.15 belongs to LF, so no bin is added to both sums.
        if (f > 0.15 && f <= 0.4)
            p.hf += power[k];
        p.tp += power[k];
    }
    return p;
}

int BandShareLevel(int band, double share, int levels) {
    if (band < 0 || band >= kScoredBands)
        return -1;
    // The table has seven columns, so a larger levels value is cut to 7.
    for (int level = 0; level < std::min(levels, 7); ++level)
        if (kShareRanges[band][level].holds(share))
            return level;
    return -1;
}

double TotalPowerPoints(double tp) {
    // The position gives the points. Level 4, worth 2 points, is left empty here because TP below
    // 1000 gets its 2 points at the return.
    constexpr Range ranges[] = {{4362, 7502}, {3552, 4361}, {1395, 3551}, {1000, 1394}, kNone, {7503, 11359}};
    double points = 3;
    for (int level = 0; level < 6; ++level) {
        if (ranges[level].holds(tp)) {
            points = levelPoints(level);
            break;
        }
    }
    // A TP of 8000 matches level 5 and gives 2.5, 12000 matches nothing and keeps 3, and 900 gives
    // 2.
    return tp < 1000 ? 2 : points;
}

double LfHfPoints(double ratio) {
    constexpr Range ranges[] = {{0.7, 2.0}, {2.1, 3.0}, {3.1, 4.0}, {4.1, 5.0}, {5.1, 6.0}, {6.1, 7.0}};
    for (int level = 0; level < 6; ++level)
        if (ranges[level].holds(ratio))
            return levelPoints(level);
    // Any ratio outside the ranges scores 3: one above 7.0, but also one below 0.7, including the
    // 0 returned when HF is 0.
    return 3;
}

const char* CombinedGrade(double tp, double ratio, double& points) {
    for (const Grade& g : kGrades) {
        // TP 5000 with a ratio of 1.5 gives "0.0 ball"; with a ratio of 2.5 no row fits both, and
        // the result is "--- ball".
        if (g.tp.holds(tp) && g.ratio.holds(ratio)) {
            points = g.points;
            return g.text;
        }
    }
    points = 0;
    return "--- ball";
}

std::wstring FormatBandScores(const BandScorePowers& powers, double& totalScore) {
    std::wstring text;
    totalScore = 0;
    for (int b = 0; b < kScoredBands; ++b) {
        const double share = powers.Share(b);
        text += L"\n" + format("[%d] %.2f%% = ", b, share);
        const int level = BandShareLevel(b, share, 7);
        // A band without a level leaves its line blank after the equals sign and adds nothing to
        // the total.
        if (level >= 0) {
            totalScore += levelPoints(level);
            text += format("%.1f", levelPoints(level));
        }
    }
    text += L"\n" + format("TP = %.0f, LF/HF = %.1f -> ", powers.tp, powers.LfHf());
    double points = 0;
    text += format("%s", CombinedGrade(powers.tp, powers.LfHf(), points));
    totalScore += points;
    text += format("\nTotal Score = %.2f\n\n", totalScore);
    return text;
}

void ScoreBandPowers(const BandScorePowers& powers, double* scores, double& totalScore) {
    for (int b = 0; b < kScoredBands; ++b) {
        // Six levels are enough: the seventh is worth 3 points, the same as the fallback. So a
        // band with no level scores 3 here, but nothing in the text.
        const int level = BandShareLevel(b, powers.Share(b), 6);
        scores[b] = level >= 0 ? levelPoints(level) : 3;
    }
    scores[7] = LfHfPoints(powers.LfHf());
    scores[8] = TotalPowerPoints(powers.tp);
    // Each of the nine scores lies between 0 and 3, so the total is at most 27.
    totalScore = 0;
    for (int i = 0; i < kBandScores; ++i)
        totalScore += scores[i];
}

int FormatBandScoreText(const int* rr, int n, double* totalScore, std::wstring* text) {
    if (rr == nullptr || n <= 0 || totalScore == nullptr || text == nullptr)
        return 0;
    *text = FormatBandScores(ComputeBandScorePowers(rr, n), *totalScore);
    return 1;
}

int ComputeBandScores(const int* rr, int n, double* scores, double* totalScore, double* lfhf, double* tp) {
    if (rr == nullptr || n <= 0 || scores == nullptr || totalScore == nullptr || lfhf == nullptr ||
        tp == nullptr)
        return 0;
    // The spectrum is computed once, so TP, LF/HF and the scores all come from the same sums.
    const BandScorePowers powers = ComputeBandScorePowers(rr, n);
    *tp = powers.tp;
    *lfhf = powers.LfHf();
    ScoreBandPowers(powers, scores, *totalScore);
    return 1;
}
