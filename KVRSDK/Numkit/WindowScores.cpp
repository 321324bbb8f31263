/*
 * Turns the raw measures of one window into scores by looking each up in its own reference table.
 * Both public window functions clear their outputs before checking the input, so a rejected window
 * leaves zeros, and both take the two area scores from the same helper, which keeps those scores
 * identical whichever function is called.
 */
#include "KVRSDK/Numkit/WindowScores.h"

#include "KVRSDK/Numkit/RRStatistics.h"
#include "KVRSDK/Numkit/ReferenceTables.h"

#include <algorithm>

namespace {

double Clamp100(double score) {
    return std::clamp(score, 0.0, 100.0);
}

void AreaScoresOfWindow(const int* rr, double& areaScore, double& envelopeScore) {
    double firstArea = 0, secondArea = 0;
    ComputeWaveAreas(rr, kWindowLength, firstArea, secondArea);
    // The divisors bring the raw areas to the scale of their tables; changing one without its
    // table would shift the scores.
    areaScore = PercentileInTable(firstArea / 100, ReferenceTable(kTableFirstArea));
    envelopeScore = PercentileInTable(secondArea / 1000, ReferenceTable(kTableSecondArea));
}

} // namespace

double PercentileInTable(double value, const double* table) {
    if (value <= table[0])
        return 0;
    if (value >= table[kReferenceTablePoints - 1])
        return 100;
    // The index of the segment is the whole part of the score and the position within it the
    // fraction: with table[40] = 2 and table[41] = 4, a value of 2.5 gives 40.25. The half-open
    // test also means that equal neighbouring points are skipped and never divide by zero.
    for (int i = 0; i + 1 < kReferenceTablePoints; ++i)
        if (table[i] <= value && value < table[i + 1])
            return i + (value - table[i]) / (table[i + 1] - table[i]);
    return 0; // not a number
}

bool ComputeWindowScores(const int* rr, int count, KVR_WINDOW& scores) {
    scores = KVR_WINDOW{};
    if (!rr || count != kWindowLength)
        return false;
    double mean, mode, modeAmplitude, range, sd, spread;
    ComputeRRStatistics(rr, kWindowLength, 0, mean, mode, modeAmplitude, range, sd, spread);

    int bins[kWaveBins];
    double ignored = 0;
    double meanAmplitude = 0;
    // The result needs no check: 57 values from start 0 and 26 bins meet the function's
    // conditions. Only the mean amplitude is used here.
    ComputeWaveDistribution(rr, kWindowLength, bins, kWaveBins, ignored, meanAmplitude, 0);

    scores.amplitudeScore = PercentileInTable(meanAmplitude, ReferenceTable(kTableWaveAmplitude));
    scores.spreadScore = PercentileInTable(spread / 10000, ReferenceTable(kTableSpread));
    AreaScoresOfWindow(rr, scores.areaScore, scores.envelopeScore);
    // The four parts weigh equally: 20, 40, 60 and 80 give 50.
    scores.totalScore =
        (scores.amplitudeScore + scores.spreadScore + scores.areaScore + scores.envelopeScore) / 4;

    scores.amplitudeScore = Clamp100(scores.amplitudeScore);
    scores.spreadScore = Clamp100(scores.spreadScore);
    scores.areaScore = Clamp100(scores.areaScore);
    scores.envelopeScore = Clamp100(scores.envelopeScore);
    scores.totalScore = Clamp100(scores.totalScore);
    return true;
}

bool ComputeWindowPercentiles(const int* rr, int count, double& areaScore, double& envelopeScore) {
    areaScore = envelopeScore = 0;
    if (!rr || count != kWindowLength)
        return false;
    AreaScoresOfWindow(rr, areaScore, envelopeScore);
    areaScore = Clamp100(areaScore);
    envelopeScore = Clamp100(envelopeScore);
    return true;
}
