// A synthetic ECG for the beat detection tests and benchmarks: 1000 samples
// per second, unsigned 16-bit, with a heart rate that wanders between 45 and
// 160 per minute, premature beats, baseline wander, mains hum, white noise, a
// flat stretch and a clipped stretch, and the true time of every R peak.
#pragma once

#include <cstdint>
#include <vector>

namespace kvrtest {

struct EcgOptions {
    double seconds = 300;
    unsigned seed = 1;
    double rAmplitude = 1000;              // ADC units above the baseline
    double noise = 0;                      // standard deviation of the white noise
    double hum = 20;                       // amplitude of the 50 Hz mains hum
    double wander = 300;                   // amplitude of the baseline wander
    double prematureShare = 0.02;          // share of premature beats where the rhythm allows them
    double flatFrom = -1, flatSeconds = 0; // a stretch of constant signal (leads off)
    double clipFrom = -1, clipSeconds = 0; // a stretch clipped at half the R amplitude
};

struct SyntheticEcg {
    std::vector<std::uint16_t> samples;
    std::vector<int> beats; // sample index of every true R peak
};

SyntheticEcg MakeSyntheticEcg(const EcgOptions& options);

// Beats found within 20 ms of a true beat, and the beats found where there was none.
struct BeatMatch {
    int trueBeats = 0;
    int found = 0;
    int falseBeats = 0;
};
BeatMatch MatchBeats(const std::vector<int>& truth, const std::vector<int>& detected, int from, int to,
                     int tolerance = 20);

// Sample index of every beat the detector confirms over the samples.
std::vector<int> DetectedBeatPositions(const std::vector<std::uint16_t>& samples);

} // namespace kvrtest
