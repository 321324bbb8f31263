// A synthetic ECG for the beat detection tests, the fake recorder and the
// benchmarks: 1000 samples per second, unsigned 16-bit, around a baseline
// (20000 unless told), with a heart rate that wanders between 45 and 160 per
// minute unless it is fixed, premature beats, baseline wander, mains hum, white noise, a
// flat stretch and a clipped stretch, and the true time of every R peak.
// Header-only, so that the benchmarks can use it too.
#pragma once

#include "KVRSDK/Numkit/KVRBeatDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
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
    double heartRate = 0;                  // beats per minute; 0: the wandering rate
    double baseline = 20000;               // level of the signal between the waves
};

struct SyntheticEcg {
    std::vector<std::uint16_t> samples;
    std::vector<int> beats; // sample index of every true R peak
};

// Beats found within 20 ms of a true beat, and the beats found where there was none.
struct BeatMatch {
    int trueBeats = 0;
    int found = 0;
    int falseBeats = 0;
};

namespace ecgdetail {

struct Wave {
    double amplitude; // share of the R amplitude
    double at;        // ms from the R peak
    double width;     // ms
};

// P, Q, R, S and T waves; the T wave moves with the heart rate.
inline std::vector<Wave> BeatShape(double rr) {
    const double tAt = 250 * std::sqrt(rr / 1000);
    return {{0.12, -160, 22}, {-0.10, -28, 7}, {1.0, 0, 8}, {-0.22, 27, 8}, {0.28, tAt, 40}};
}

inline double HeartRateAt(double seconds) {
    // Swings between 45 and 160 per minute over 90 s, with breathing on top.
    return 102.5 + 57.5 * std::sin(2 * std::numbers::pi * seconds / 90 - std::numbers::pi / 2) *
                       (1 - 0.03 * std::sin(2 * std::numbers::pi * seconds / 4.5));
}

inline std::vector<int> BeatTimes(const EcgOptions& o, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<int> beats;
    const double end = o.seconds * 1000;
    double t = 600;
    bool compensate = false;
    double pending = 0;
    while (t < end - 50) {
        beats.push_back(static_cast<int>(t));
        const double rate = o.heartRate > 0 ? o.heartRate : std::clamp(HeartRateAt(t / 1000), 45.0, 160.0);
        const double rr = 60000 / rate;
        double next = rr;
        if (compensate) {
            next = pending;
            compensate = false;
        } else if (rr >= 700 && chance(random) < o.prematureShare) {
            next = 0.65 * rr;
            pending = 1.35 * rr;
            compensate = true;
        }
        t += next;
    }
    return beats;
}

inline void AddBeats(const std::vector<int>& beats, double amplitude, std::vector<double>& signal) {
    const int n = static_cast<int>(signal.size());
    for (std::size_t b = 0; b < beats.size(); ++b) {
        const double rr = b + 1 < beats.size() ? beats[b + 1] - beats[b] : 800;
        const double scale = amplitude * (1 + 0.1 * std::sin(b * 0.37));
        for (const Wave& w : BeatShape(rr)) {
            const int centre = beats[b] + static_cast<int>(w.at);
            for (int i = std::max(0, centre - 4 * static_cast<int>(w.width));
                 i < std::min(n, centre + 4 * static_cast<int>(w.width) + 1); ++i) {
                const double x = (i - beats[b] - w.at) / w.width;
                signal[i] += scale * w.amplitude * std::exp(-0.5 * x * x);
            }
        }
    }
}

inline bool Inside(double ms, double from, double seconds) {
    return from >= 0 && ms >= from * 1000 && ms < (from + seconds) * 1000;
}

} // namespace ecgdetail

inline SyntheticEcg MakeSyntheticEcg(const EcgOptions& o) {
    using namespace ecgdetail;
    std::mt19937 random(o.seed);
    SyntheticEcg ecg;
    ecg.beats = BeatTimes(o, random);
    const int n = static_cast<int>(o.seconds * 1000);
    std::vector<double> signal(n, o.baseline);
    AddBeats(ecg.beats, o.rAmplitude, signal);
    std::normal_distribution<double> noise(0, o.noise > 0 ? o.noise : 1);
    ecg.samples.resize(n);
    for (int i = 0; i < n; ++i) {
        double v = signal[i] + o.wander * std::sin(2 * std::numbers::pi * i / 7300.0) +
                   o.hum * std::sin(2 * std::numbers::pi * 50 * i / 1000.0);
        if (o.noise > 0)
            v += noise(random);
        if (Inside(i, o.clipFrom, o.clipSeconds))
            v = std::min(v, o.baseline + 0.5 * o.rAmplitude); // the converter saturates
        if (Inside(i, o.flatFrom, o.flatSeconds))
            v = o.baseline;
        ecg.samples[i] = static_cast<std::uint16_t>(std::clamp(std::lround(v), 0L, 65535L));
    }
    std::erase_if(ecg.beats, [&](int b) { return Inside(b, o.flatFrom, o.flatSeconds); });
    return ecg;
}

inline BeatMatch MatchBeats(const std::vector<int>& truth, const std::vector<int>& detected, int from, int to,
                            int tolerance = 20) {
    BeatMatch match;
    auto near = [tolerance](const std::vector<int>& sorted, int at) {
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), at - tolerance);
        return it != sorted.end() && *it <= at + tolerance;
    };
    for (int b : truth) {
        if (b < from || b >= to)
            continue;
        ++match.trueBeats;
        if (near(detected, b))
            ++match.found;
    }
    for (int d : detected)
        if (d >= from && d < to && !near(truth, d))
            ++match.falseBeats;
    return match;
}

// Sample index of every beat the detector confirms over the samples.
inline std::vector<int> DetectedBeatPositions(const std::vector<std::uint16_t>& samples) {
    auto detector = std::make_unique<CKVRBeatDetector>();
    std::vector<int> positions;
    for (std::uint16_t s : samples) {
        int lag = 0;
        if (detector->AddSample(s, &lag))
            positions.push_back(detector->LastBeatPosition());
    }
    return positions;
}

} // namespace kvrtest
