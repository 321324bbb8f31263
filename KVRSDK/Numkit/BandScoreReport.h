// Grading of an RR spectrum against reference ranges: points 0..3 in steps
// of 0.5 for the shares of seven narrow low-frequency bands, the total power
// TP and the ratio LF/HF, as a short text or as numbers.
#pragma once

#include <string>

inline constexpr int kScoredBands = 7;
inline constexpr int kBandScores = 9;

// The sums over the counted bins (above 0.003 cycles per beat) of the seven
// bands, of LF (0.04..0.15), HF (above 0.15 up to 0.4) and of all (TP).
struct BandScorePowers {
    double bands[kScoredBands] = {};
    double lf = 0;
    double hf = 0;
    double tp = 0;

    // Band share in percent of TP, limited to 0..100; 0 when TP is 0.
    double Share(int band) const;
    // LF / HF, 0 when HF is 0.
    double LfHf() const;
};

BandScorePowers ComputeBandScorePowers(const int* rr, int n);

// The first level (0..levels-1) whose range for the band holds the share,
// -1 when none does.
int BandShareLevel(int band, double share, int levels);

// Points of the TP and LF/HF levels as the numeric scores give them.
double TotalPowerPoints(double tp);
double LfHfPoints(double ratio);

// The combined TP and LF/HF grade of the text ("0.0 ball" .. "3.0 ball", or
// "--- ball" with 0 points).
const char* CombinedGrade(double tp, double ratio, double& points);

// The text of the grading and its total score.
std::wstring FormatBandScores(const BandScorePowers& powers, double& totalScore);

// The nine scores (seven bands, LF/HF, TP) and their sum.
void ScoreBandPowers(const BandScorePowers& powers, double* scores, double& totalScore);

// Writes the text into *text (emptied first) and the total score; returns 1,
// or 0 with nothing written for a null or empty series or null outputs.
int FormatBandScoreText(const int* rr, int n, double* totalScore, std::wstring* text);

// The nine scores, their total, LF/HF (0 when HF is 0) and TP; returns 1, or
// 0 with nothing written for a null or empty series or null outputs.
int ComputeBandScores(const int* rr, int n, double* scores, double* totalScore, double* lfhf, double* tp);
