// The beat qualifier of CKVRBeatDetector: range, jump and average tests of each
// beat's interval, the running RR average and the window of accepted intervals
// whose scores the live recording shows.
#include "KVRSDK/Numkit/KVRBeatDetector.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStartUpBeats = 4;
constexpr int kWarmUpEntries = 10;
constexpr int kMaximumInterval = 2000;
constexpr int kMaximumBeatCount = 700; // the beat count saturates here

bool OutsideBand(double ratio) {
    return ratio < 0.7 || ratio > 1.3;
}

double RatioOrZero(double value, double reference) {
    return reference == 0 ? 0 : std::fabs(value / reference);
}

} // namespace

void CKVRBeatDetector::EnterWindow(int interval) {
    std::move(m_window + 1, m_window + kWindowSize, m_window);
    m_window[kWindowSize - 1] = interval;
    ++m_windowCount;
}

// The running average follows the new interval and is nudged when the
// average of the previous call differs much from it.
void CKVRBeatDetector::AdvanceRunningAverage(int interval) {
    ++m_stepCount;
    m_previousAverageA = m_runningAverage;
    m_runningAverage = (interval + m_runningAverage) / 2;
    if (interval == 0)
        return;
    const double q = m_previousAverageB / interval;
    if (q < 0.8)
        m_runningAverage -= 2 * q;
    else if (q > 1.2)
        m_runningAverage += 2 * q;
}

// The first ten accepted intervals; at the tenth the average restarts from
// the fullest third of their range.
void CKVRBeatDetector::UpdateWindowDuringWarmUp(int interval, int valid) {
    if (!valid)
        return;
    EnterWindow(interval);
    m_runningAverage = (interval + m_runningAverage) / 2;
    m_badRun = 0;
    if (m_windowCount != kWarmUpEntries)
        return;
    const int* newest = m_window + kWindowSize - kWarmUpEntries;
    const int lo = *std::min_element(newest, newest + kWarmUpEntries);
    const int hi = *std::max_element(newest, newest + kWarmUpEntries);
    const int width = (hi - lo) / 3;
    if (width <= 0) {
        m_runningAverage = lo;
        return;
    }
    int counts[3] = {};
    for (int i = 0; i < kWarmUpEntries; ++i)
        ++counts[std::clamp((newest[i] - lo) / width, 0, 2)];
    const int bin = static_cast<int>(std::max_element(counts, counts + 3) - counts);
    const int lower = lo + bin * width;
    const int upper = bin == 2 ? hi + 1 : lo + (bin + 1) * width;
    double sum = 0;
    int count = 0;
    for (int i = 0; i < kWarmUpEntries; ++i) {
        if (newest[i] >= lower && newest[i] < upper) {
            sum += newest[i];
            ++count;
        }
    }
    m_runningAverage = sum / count;
}

void CKVRBeatDetector::UpdateWindow(int interval, int valid, int* windowReady, KVR_WINDOW* scores) {
    const double ratio = RatioOrZero(interval, m_previousAverageA);
    if (!valid && OutsideBand(ratio)) {
        m_badRun = (m_lastBadBeat == m_beatCount - 1) ? m_badRun + 1 : 0;
        if (m_badRun > 2)
            AdvanceRunningAverage(interval);
        m_lastBadBeat = m_beatCount;
        return;
    }
    EnterWindow(interval);
    // Scores come once the window is full and then every 11 steps; a bad run
    // that carries the step count past 11 does not stop them.
    if (m_windowCount == kWindowSize || (m_windowCount > kWindowSize && m_stepCount >= 11)) {
        m_stepCount = 0;
        if (scores)
            ComputeWindowScores(m_window, kWindowSize, *scores);
        *windowReady = 1;
    }
    AdvanceRunningAverage(interval);
}

void CKVRBeatDetector::GetBeatFeatures(double* score1, double* score2, double* score3, double* score4,
                                       double* meanScore, int* interval, int* valid, int* windowReady,
                                       int* heartRate, double* averageRR, int noCount, int minInterval) {
    int isValid = 1;
    int ready = 0;
    if (noCount == 0) {
        m_beatCount = std::min(m_beatCount + 1, kMaximumBeatCount);
        m_interval = interval ? *interval : 0;
    }
    const int rr = m_interval;
    KVR_WINDOW scores;
    // The scores take a while and are computed only for a caller that wants one.
    const bool wanted = score1 || score2 || score3 || score4 || meanScore;

    if (m_beatCount <= kStartUpBeats) {
        m_runningAverage = rr;
        if (m_beatCount < kStartUpBeats)
            m_thirdInterval = rr;
        else
            m_runningAverage = (m_thirdInterval + rr) / 2;
        m_lastGoodInterval = rr;
    } else if (rr < minInterval || rr > kMaximumInterval) {
        isValid = 0;
        m_lastGoodInterval = 0;
    } else if (m_lastGoodInterval != 0 &&
               std::abs(rr - m_lastGoodInterval) > static_cast<int>(0.4 * m_lastGoodInterval)) {
        isValid = 0;
        m_lastGoodInterval = 0;
    } else {
        if (m_lastGoodInterval == 0)
            m_lastGoodInterval = rr;
        if (OutsideBand(RatioOrZero(rr, m_runningAverage)))
            isValid = 0;
        else
            m_lastGoodInterval = rr;
        if (m_windowCount < kWarmUpEntries)
            UpdateWindowDuringWarmUp(rr, isValid);
        else
            UpdateWindow(rr, isValid, &ready, wanted ? &scores : nullptr);
    }

    m_previousAverageB = m_runningAverage;
    const double rate = m_runningAverage == 0 ? 0 : 60000 / m_runningAverage;
    if (heartRate)
        *heartRate = std::fabs(rate) < 1e9 ? static_cast<int>(rate) : 0;
    if (averageRR)
        *averageRR = m_runningAverage;
    if (interval)
        *interval = rr;
    if (valid)
        *valid = isValid;
    if (windowReady)
        *windowReady = ready;
    if (ready && wanted) {
        double* outputs[5] = {score1, score2, score3, score4, meanScore};
        const double values[5] = {scores.amplitudeScore, scores.spreadScore, scores.areaScore,
                                  scores.envelopeScore, scores.totalScore};
        for (int i = 0; i < 5; ++i)
            if (outputs[i])
                *outputs[i] = values[i];
    }
}
