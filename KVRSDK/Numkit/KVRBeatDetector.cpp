#include "KVRSDK/Numkit/KVRBeatDetector.h"

#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kWarmUpSamples = 305;
constexpr int kConfirmationAge = 350; // samples from a candidate to its confirmation
constexpr int kConfirmationLag = 849; // lag of the candidate's sample at its confirmation
constexpr int kCandidatePosition = 1500;
constexpr std::uint32_t kScaleEstimateSamples = 3000;
constexpr std::uint32_t kFreeScaleSamples = 1200;
constexpr int kStallGap = 2000;
constexpr int kMaximumBeatCount = 700;

int Truncate(double value) {
    return static_cast<int>(std::trunc(value));
}

// The 28th smallest of 55 values.
double MedianOfChunk(const double* values) {
    double chunk[55];
    std::copy(values, values + 55, chunk);
    std::nth_element(chunk, chunk + 27, chunk + 55);
    return chunk[27];
}

} // namespace

void CKVRBeatDetector::Reset() {
    std::memset(m_filtered, 0, sizeof m_filtered);
    std::memset(m_raw, 0, sizeof m_raw);
    m_counter = 0;
    m_index = kRingLength;
    m_firstSmoothed = 0;
    m_secondSmoothed = 0;
    m_ringLength = kRingLength;
    m_warmUp = 0;
    m_candidateAge = 0;
    m_beatGap = 0;
    m_risePosition1 = 1489;
    m_risePosition2 = 1491;
    m_candidatePosition = kCandidatePosition;
    m_fallPosition1 = 1509;
    m_fallPosition2 = 1511;
    m_smoothing1 = 0.1;
    m_smoothing2 = 0.1;
    m_slopeThreshold = 10.0;
    m_stall = 0;
    m_scaleEstimate = 0;
    m_scale = 1.0;
    m_refractory = 0;
    m_averageCandidateInterval = 0;
    m_previousCandidateInterval = 0;
    m_expectedInterval = 60;
    m_lastExpectedInterval = 60;
    m_peakLag = 0;
    m_beatCount = 0;
    m_interval = 0;
    m_lastBeatPosition = 0;
    m_runningAverage = 0;
    m_thirdInterval = 0;
    m_windowCount = 0;
    m_stepCount = 13;
    std::memset(m_window, 0, sizeof m_window);
    m_badRun = 0;
    m_previousAverageA = 0;
    m_previousAverageB = 0;
    m_lastBadBeat = 0;
    m_lastGoodInterval = 0;
}

// The buffer index of the sample -offset back from the current one (offset
// in 1-kRingLength..0).
inline int CKVRBeatDetector::BufferIndex(int offset) const {
    return m_index + offset;
}

// Position p of the ring's order (0 the oldest, kRingLength-1 the current
// sample).
inline double CKVRBeatDetector::FilteredAt(int position) const {
    return m_filtered[BufferIndex(position + 1 - kRingLength)];
}

double CKVRBeatDetector::RawAtLag(int lag) const {
    return m_raw[BufferIndex(-lag)];
}

// Two cascaded exponential smoothers, then the doubly smoothed value of 22
// samples later is scaled into the older part of the ring. Element c-15 still
// holds its raw sample, c-16 the first smoother's and c-17 the second's
// latest output; the two outputs are also kept in r, so the chain runs in
// registers rather than through the ring.
[[gnu::always_inline]] inline void CKVRBeatDetector::SmoothAndShift(Running& r) {
    double* const filtered = m_filtered + r.index; // the current sample
    if (r.counter == 31) {
        r.firstSmoothed = filtered[-16];
        r.secondSmoothed = filtered[-17];
    }
    const double older = r.secondSmoothed;
    r.firstSmoothed = r.smoothing1 * filtered[-15] + (1 - r.smoothing1) * r.firstSmoothed;
    r.secondSmoothed = r.smoothing2 * filtered[-16] + (1 - r.smoothing2) * older;
    filtered[-15] = r.firstSmoothed;
    filtered[-16] = r.secondSmoothed;
    if (r.counter > 38)
        filtered[-39] = r.scale * older;
}

// Whether position kCandidatePosition of the ring is a peak, the current
// sample lying at index.
[[gnu::always_inline]] inline bool CKVRBeatDetector::IsCandidate(int index) const {
    const double* const at = m_filtered + index + kCandidatePosition + 1 - kRingLength;
    const double y = at[0];
    return y > at[-1] && y > at[1];
}

// Amplitude and drift of the raw signal about a second back: the scale that
// brings its amplitude to 800, adopted at the start, after a stall with a flat
// trend, or when the trend is far from steep. An estimate of 0 (a flat stretch)
// is never adopted: it would silence the detector for good.
void CKVRBeatDetector::EstimateScale() {
    double high = 0;
    double low = 1000000;
    double collected[166];
    int collectedCount = 0;
    for (int q = 800; q <= 1799; ++q) {
        const double v = RawAtLag(1999 - q);
        high = std::max(high, v);
        if (v > 0)
            low = std::min(low, v);
        if (q % 6 == 0 && q >= 804 && collectedCount < 166)
            collected[collectedCount++] = v;
    }
    if (high != low)
        m_scaleEstimate = 800 / (high - low);

    const double m0 = MedianOfChunk(collected);
    const double m1 = MedianOfChunk(collected + 55);
    const double m2 = MedianOfChunk(collected + 110);
    const double slope = (m2 - m0) / 110;
    const double intercept = (m0 + m1 + m2) / 3 - 82 * slope;

    bool adopt = false;
    if (m_counter < kFreeScaleSamples) {
        adopt = true;
    } else if (slope == 0) {
        adopt = true;
        m_stall = 0;
    } else if (std::fabs(intercept / slope) > 60000) {
        adopt = true;
    }
    if (adopt && m_scaleEstimate > 0)
        m_scale = m_scaleEstimate;
}

bool CKVRBeatDetector::PassesSlopeTest() const {
    const int rise1 = static_cast<int>(m_risePosition1);
    const int rise2 = static_cast<int>(m_risePosition2);
    const int centre = static_cast<int>(m_candidatePosition);
    const int fall1 = static_cast<int>(m_fallPosition1);
    const int fall2 = static_cast<int>(m_fallPosition2);
    double rise = FilteredAt(rise2) - FilteredAt(rise1);
    double fall = FilteredAt(fall1) - FilteredAt(fall2);
    int terms = 1;
    for (int q = rise2 + 2; q <= centre - 2; q += 2) {
        rise += FilteredAt(q) - FilteredAt(q - 2);
        const int r = 2 * centre - q;
        fall += FilteredAt(r) - FilteredAt(r + 2);
        ++terms;
    }
    return rise / terms >= m_slopeThreshold || fall / terms >= m_slopeThreshold;
}

void CKVRBeatDetector::HandleCandidate() {
    if (m_candidateAge >= kConfirmationAge) {
        const double expected = 0.9 * m_candidateAge;
        m_expectedInterval = Truncate(expected);
        if (std::fabs(m_lastExpectedInterval - expected) > std::fabs(0.1 * m_lastExpectedInterval))
            m_expectedInterval = Truncate(0.9 * m_lastExpectedInterval);
        m_refractory = Truncate(m_expectedInterval / 2.0);
        m_lastExpectedInterval = m_expectedInterval;
        m_previousCandidateInterval = m_candidateAge;
        m_candidateAge = 0;
        return;
    }
    const double d1 = std::fabs(m_averageCandidateInterval - m_previousCandidateInterval);
    const double d2 = std::fabs(m_averageCandidateInterval - (m_previousCandidateInterval + m_candidateAge));
    if (d1 > d2)
        m_candidateAge = 0;
}

// Climbs the raw signal from lag while it does not fall, one lag at a time in
// direction (+1 older, -1 newer); returns the lag of the first lower sample,
// or the ring's end.
int CKVRBeatDetector::ClimbFromLag(int lag, int direction) const {
    double best = RawAtLag(lag);
    for (;;) {
        const double v = RawAtLag(lag);
        if (v < best)
            return lag;
        best = v;
        const int next = lag + direction;
        if (next < 0 || next >= kRingLength)
            return lag;
        lag = next;
    }
}

int CKVRBeatDetector::ConfirmBeat() {
    const int direction = RawAtLag(kConfirmationLag - 1) > RawAtLag(kConfirmationLag) ? -1 : 1;
    const int la = ClimbFromLag(kConfirmationLag, direction);
    const int lb = ClimbFromLag(la, -direction);
    m_peakLag = la - Truncate((la - lb) / 2.0);

    const bool first = m_beatCount == 0;
    m_beatCount = std::min(m_beatCount, kMaximumBeatCount - 1) + 1;
    const int peakIndex = static_cast<int>(m_counter) - m_peakLag;
    if (first) {
        m_interval = peakIndex;
        m_lastBeatPosition = m_interval;
        m_averageCandidateInterval = m_interval;
    } else {
        m_interval = peakIndex - m_lastBeatPosition;
        m_lastBeatPosition += m_interval;
        m_averageCandidateInterval = (m_interval + m_averageCandidateInterval) / 2;
    }
    m_beatGap = 0;
    return m_peakLag;
}

CKVRBeatDetector::Running CKVRBeatDetector::Save() const {
    return {m_counter,       m_index,          m_warmUp,     m_candidateAge, m_beatGap, m_refractory,
            m_firstSmoothed, m_secondSmoothed, m_smoothing1, m_smoothing2,   m_scale};
}

void CKVRBeatDetector::Restore(const Running& r) {
    m_counter = r.counter;
    m_index = r.index;
    m_warmUp = r.warmUp;
    m_candidateAge = r.candidateAge;
    m_beatGap = r.beatGap;
    m_refractory = r.refractory;
    m_firstSmoothed = r.firstSmoothed;
    m_secondSmoothed = r.secondSmoothed;
    m_smoothing1 = r.smoothing1;
    m_smoothing2 = r.smoothing2;
    m_scale = r.scale;
}

// Advances the detector by one sample; the confirmed beat's peak lag, or 0.
// The rare steps (a candidate peak, a confirmation) run on the members, so
// r is written back before them and read again after.
[[gnu::always_inline]] inline int CKVRBeatDetector::Step(int sample, Running& r) {
    int lag = 0;
    m_filtered[r.index] = sample;
    m_raw[r.index] = sample;

    ++r.warmUp;
    ++r.candidateAge;
    ++r.beatGap;
    if (r.beatGap > kStallGap)
        m_stall = 1;
    const bool confirmationDue = r.candidateAge == kConfirmationAge && r.counter > 849;

    if (r.counter >= 31) {
        SmoothAndShift(r);
        bool passed = false;
        if (r.warmUp <= kWarmUpSamples) {
            r.refractory = 0;
            r.candidateAge = 0;
        } else if (r.refractory > 0) {
            --r.refractory;
        } else if (IsCandidate(r.index)) {
            Restore(r);
            if (m_counter < kScaleEstimateSamples || m_stall)
                EstimateScale();
            passed = PassesSlopeTest();
            r = Save();
        }
        if (passed && r.counter > 499) {
            Restore(r);
            HandleCandidate();
            r = Save();
        }
        if (confirmationDue) {
            Restore(r);
            lag = ConfirmBeat();
            r = Save();
        }
    }
    ++r.counter;
    if (++r.index == kBufferLength) {
        std::memcpy(m_filtered, m_filtered + kBufferLength - kRingLength, kRingLength * sizeof(double));
        std::memcpy(m_raw, m_raw + kBufferLength - kRingLength, kRingLength * sizeof(double));
        r.index = kRingLength;
    }
    return lag;
}

int CKVRBeatDetector::AddSample(int sample, int* peakLag) {
    Running r = Save();
    const int lag = Step(sample, r);
    Restore(r);
    if (peakLag)
        *peakLag = lag;
    return lag != 0 ? 1 : 0;
}

std::size_t CKVRBeatDetector::AddSamples(const std::uint16_t* samples, std::size_t count, int* peakLag) {
    Running r = Save();
    std::size_t taken = 0;
    int lag = 0;
    while (taken < count && lag == 0)
        lag = Step(samples[taken++], r);
    Restore(r);
    if (peakLag)
        *peakLag = lag;
    return taken;
}
