/*
 * Produces a stream of samples by replaying one scaled beat shape and then holding its last level
 * until the beat's length is reached. Init prepares the shape, the length limits and the swing.
 * After that each sample comes from NextLocked, which calls StartNextBeat at the end of a beat.
 * All of this state is guarded by m_lock: the public methods take it, while NextLocked and
 * StartNextBeat expect it held. The random source runs under that lock, so it must not call back
 * into the same object.
 */
#include "KVRSDK/KVRDemoSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::array<std::uint16_t, kDemoBeatSamples> kBeatTemplate = {
    426, 426, 426, 426, 426, 426, 426, 426, 426, 426, 426, 426, 426, 425, 424, 423, 422, 420, 418, 415,
    412, 408, 405, 400, 396, 393, 391, 389, 387, 386, 385, 385, 385, 385, 386, 387, 388, 389, 392, 393,
    396, 399, 402, 405, 408, 412, 415, 419, 423, 428, 432, 436, 440, 444, 447, 450, 453, 455, 456, 457,
    457, 457, 455, 451, 446, 435, 409, 386, 362, 338, 316, 293, 271, 249, 226, 205, 183, 162, 139, 119,
    97,  75,  53,  31,  6,   36,  81,  136, 193, 244, 290, 339, 388, 442, 498, 552, 604, 593, 583, 573,
    561, 550, 540, 528, 518, 509, 499, 490, 481, 472, 464, 457, 450, 442, 437, 433, 429, 427, 425, 423,
    421, 420, 418, 417, 415, 413, 412, 410, 408, 406, 404, 403, 400, 398, 396, 394, 392, 390, 387, 385,
    382, 379, 377, 374, 371, 367, 364, 361, 357, 354, 350, 346, 342, 338, 334, 330, 326, 322, 319, 315,
    312, 309, 306, 303, 301, 299, 297, 295, 294, 293, 293, 293, 293, 294, 296, 298, 300, 302, 305, 309,
    312, 315, 319, 324, 328, 333, 337, 342, 348, 354, 360, 366, 372, 378, 384, 389, 395, 400, 405, 409,
    412, 416, 418, 421, 423, 424, 425, 426, 426, 427, 427, 427, 428, 428, 428, 428, 428, 428, 428, 428,
    428, 428, 428, 428, 427, 427, 427, 427, 427, 427, 427, 427, 427, 427, 426, 426, 426, 426, 426, 426,
};

constexpr float kShapeScale = 0.68333f;
constexpr double kStartPhase = 4.712389; // 3/2 pi: the first beats are the shortest

} // namespace

const std::array<std::uint16_t, kDemoBeatSamples>& DemoBeatTemplate() {
    return kBeatTemplate;
}

void KVRDemoSignal::Init(int hrLow, int hrHigh, int jitterPercent, int periodBeats, float amplitude,
                         RandomSource random) {
    // Zero rates would divide by zero below, and a period below 2 would leave m_halfPeriod at 0,
    // which means off. A refused call keeps the earlier settings.
    if (hrLow == 0 || hrHigh == 0 || periodBeats <= 1)
        return;
    std::lock_guard lock(m_lock);
    const float s = kShapeScale * amplitude;
    for (int k = 0; k < kDemoBeatSamples; ++k) {
        // The template's first value lands on 2047 whatever the amplitude. With amplitude 1 the
        // peak of 604 becomes 2047 + 178 * 0.68333, cut to 2168.
        const float value = 2047.0f - kBeatTemplate[0] * s + kBeatTemplate[k] * s;
        // Held inside the 12-bit range, where a large amplitude would leave it.
        m_shape[k] = static_cast<std::uint16_t>(std::clamp(std::trunc(value), 0.0f, 4095.0f));
    }
    m_shortest = 60000 / hrHigh;
    m_longest = 60000 / hrLow;
    m_halfPeriod = periodBeats / 2;
    m_jitter = std::max(0, jitterPercent);
    // Starting past the shape makes the stream begin with the held level, for the rest of one
    // shortest beat.
    m_position = kDemoBeatSamples;
    m_phase = kStartPhase;
    m_beatLength = m_shortest;
    m_random = std::move(random);
}

bool KVRDemoSignal::IsOn() const {
    std::lock_guard lock(m_lock);
    return m_halfPeriod != 0;
}

std::uint16_t KVRDemoSignal::Next() {
    std::lock_guard lock(m_lock);
    return NextLocked();
}

// One lock spans the whole block, so another caller cannot take samples out of its middle.
void KVRDemoSignal::Apply(std::vector<std::uint16_t>& samples) {
    std::lock_guard lock(m_lock);
    if (m_halfPeriod == 0)
        return;
    for (std::uint16_t& sample : samples)
        sample = NextLocked();
}

std::uint16_t KVRDemoSignal::NextLocked() {
    if (m_position < kDemoBeatSamples)
        return m_shape[m_position++];
    ++m_position;
    // With a length of 600, 240 shape samples and 360 held ones make the beat. The check comes
    // after a held sample is counted, so even a length of 0 gives 241.
    if (m_position >= m_beatLength) {
        m_position = 0;
        StartNextBeat();
    }
    return m_shape[kDemoBeatSamples - 1];
}

void KVRDemoSignal::StartNextBeat() {
    m_phase += std::numbers::pi / m_halfPeriod;
    // The sine is mapped to 0..1 and rounded: for 600 to 1200 samples, a sine of 0 gives 300 + 600
    // = 900.
    int length =
        static_cast<int>((std::sin(m_phase) + 1) * 0.5 * (m_longest - m_shortest) + 0.5) + m_shortest;
    if (m_jitter != 0 && m_random) {
        // A jitter of 10 draws 0..10 and shifts it to -5..5, a factor of 0.95 to 1.05.
        const double factor = static_cast<double>((m_random() % (m_jitter + 1)) - m_jitter / 2) / 100.0 + 1;
        length = static_cast<int>(length * std::max(0.0, factor));
    }
    m_beatLength = length;
}

KVRDemoSignal& ProcessDemoSignal() {
    static KVRDemoSignal source;
    return source;
}
