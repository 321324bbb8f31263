// A synthetic heart-beat signal that can stand in for a recorder's samples:
// a 240-sample beat shape followed by a held level, the beat length swinging
// between a shortest and a longest beat over a number of beats, with random
// jitter. The stream decoder holds one process-wide source, off until it is
// initialised; nothing in the system switches it on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

inline constexpr int kDemoBeatSamples = 240;

// The beat template, in ADC units of a recorder's lead.
const std::array<std::uint16_t, kDemoBeatSamples>& DemoBeatTemplate();

class KVRDemoSignal {
public:
    // Draws a number of rand()'s range (0 and up) for the jitter.
    using RandomSource = std::function<int()>;

    // Switches the source on, unless hrLow or hrHigh is 0 or periodBeats is
    // below 2. Beats last 60000 / hrHigh to 60000 / hrLow samples, and at
    // least 241.
    void Init(int hrLow, int hrHigh, int jitterPercent, int periodBeats, float amplitude,
              RandomSource random);
    bool IsOn() const;

    std::uint16_t Next();
    // Replaces every sample with the next demo sample while the source is on.
    void Apply(std::vector<std::uint16_t>& samples);

private:
    std::uint16_t NextLocked();
    void StartNextBeat();

    mutable std::mutex m_lock;
    std::array<std::uint16_t, kDemoBeatSamples> m_shape{};
    int m_shortest = 0;
    int m_longest = 0;
    int m_halfPeriod = 0; // non-zero while the source is on
    int m_jitter = 0;
    int m_position = 0;
    int m_beatLength = 0;
    double m_phase = 0;
    RandomSource m_random;
};

// The one source that every decoder of the process applies.
KVRDemoSignal& ProcessDemoSignal();
