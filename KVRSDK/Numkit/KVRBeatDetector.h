// Sample-by-sample detector of R peaks in a 1000-samples-per-second heart
// signal, with the qualifier that rates every detected beat. One object per
// signal, fed one sample at a time, so it serves stored records and live
// streams alike.
#pragma once

#include "KVRSDK/Numkit/RecordStructs.h"

#include <cstddef>
#include <cstdint>

class CKVRBeatDetector {
public:
    static constexpr int kRingLength = 2000;
    static constexpr int kWindowSize = 57;

    CKVRBeatDetector() { Reset(); }

    // Gives every item of the state its initial value.
    void Reset();

    // Stores one sample and advances the detector. Returns 1 when this sample
    // confirms a beat (peakLag then receives the lag of its R peak behind the
    // current sample, about 850), else 0 with peakLag 0. peakLag may be null.
    int AddSample(int sample, int* peakLag);

    // Stores the samples one after the other as AddSample does, stopping
    // after the first that confirms a beat. Returns how many it took (all
    // of them when none confirmed a beat); peakLag as for AddSample.
    std::size_t AddSamples(const std::uint16_t* samples, std::size_t count, int* peakLag);

    // Qualifies the latest beat. valid: 1 or 0; interval: the beat's interval
    // (taken from *interval when noCount is 0); heartRate: 60000 / running RR
    // average; averageRR: that average; windowReady: 1 when the five scores
    // were computed by this call (else they are left untouched; they are
    // computed only when at least one of their pointers is given).
    void GetBeatFeatures(double* score1, double* score2, double* score3, double* score4, double* meanScore,
                         int* interval, int* valid, int* windowReady, int* heartRate, double* averageRR,
                         int noCount, int minInterval);

    int BeatCount() const { return m_beatCount; }
    int Interval() const { return m_interval; }
    int LastBeatPosition() const { return m_lastBeatPosition; }
    double Scale() const { return m_scale; }

private:
    // The history is kept in a straight buffer rather than a ring, so that
    // no access wraps: the current sample goes to m_index, the sample `lag`
    // back lies at m_index - lag, and when the buffer is full its latest
    // kRingLength samples move to the front.
    static constexpr int kBufferLength = 2 * kRingLength;

    // What every sample changes or reads, copied into a local while samples
    // run so that it stays in registers, and written back before any other
    // part of the detector runs.
    struct Running {
        std::uint32_t counter;
        int index, warmUp, candidateAge, beatGap, refractory;
        double firstSmoothed, secondSmoothed, smoothing1, smoothing2, scale;
    };
    Running Save() const;
    void Restore(const Running& r);

    int Step(int sample, Running& r);
    int BufferIndex(int offset) const;
    double FilteredAt(int position) const;
    double RawAtLag(int lag) const;
    void SmoothAndShift(Running& r);
    bool IsCandidate(int index) const;
    void EstimateScale();
    bool PassesSlopeTest() const;
    void HandleCandidate();
    int ConfirmBeat();
    int ClimbFromLag(int lag, int direction) const;

    void UpdateWindowDuringWarmUp(int interval, int valid);
    void UpdateWindow(int interval, int valid, int* windowReady, KVR_WINDOW* scores);
    void EnterWindow(int interval);
    void AdvanceRunningAverage(int interval);

    double m_filtered[kBufferLength];
    double m_raw[kBufferLength];
    std::uint32_t m_counter;
    int m_index;             // where the current sample goes (kRingLength..kBufferLength-1)
    double m_firstSmoothed;  // latest output of the first smoother (element counter-16)
    double m_secondSmoothed; // latest output of the second smoother (element counter-17)
    std::uint32_t m_ringLength;
    int m_warmUp;
    int m_candidateAge;
    int m_beatGap;
    double m_risePosition1, m_risePosition2, m_candidatePosition, m_fallPosition1, m_fallPosition2;
    double m_smoothing1, m_smoothing2;
    double m_slopeThreshold;
    int m_stall;
    double m_scaleEstimate;
    double m_scale;
    int m_refractory;
    double m_averageCandidateInterval;
    int m_previousCandidateInterval;
    int m_expectedInterval;
    int m_lastExpectedInterval;
    int m_peakLag;
    int m_beatCount;
    int m_interval;
    int m_lastBeatPosition;
    double m_runningAverage;
    double m_thirdInterval;
    int m_windowCount;
    int m_stepCount;
    int m_window[kWindowSize];
    int m_badRun;
    double m_previousAverageA;
    double m_previousAverageB;
    int m_lastBadBeat;
    int m_lastGoodInterval;
};
