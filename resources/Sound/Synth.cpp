/*
 * Builds each sound as a buffer of doubles, nominally between -1 and 1, and converts it to 16-bit
 * samples as the last step. The click and the heartbeat are sums of decaying strokes added into a
 * silent buffer, while the two tones compute every sample directly from its time. Every path sizes
 * its buffer and measures time by the same sample rate, so pitch and length agree with a file
 * written at that rate.
 */
#include "resources/Sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvrsound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<double> silence(int milliseconds) {
    // Multiplies before dividing, so only the final fraction is lost: 30 ms gives 661 samples, not
    // 661.5.
    return std::vector<double>(static_cast<size_t>(kSampleRate) * milliseconds / 1000, 0.0);
}

// A decaying sine burst added at a start time (seconds), the basic drum stroke.
void addStroke(std::vector<double>& signal, double start, double frequency, double decay, double level) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    // The stroke rings on to the end of the buffer and adds to what is there, so strokes may
    // overlap. A start beyond the end adds nothing.
    for (size_t i = first; i < signal.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        // A 2 ms ramp from zero, about 44 samples, softens the onset of the stroke.
        const double attack = std::min(1.0, t / 0.002);
        signal[i] += level * attack * std::exp(-t / decay) * std::sin(kTwoPi * frequency * t);
    }
}

std::vector<int16_t> toPcm(const std::vector<double>& signal) {
    std::vector<int16_t> pcm(signal.size());
    std::transform(signal.begin(), signal.end(), pcm.begin(), [](double value) {
        // Strokes can add up to more than 1 (0.8 and 0.3 in the heartbeat), so the clamp must come
        // before the conversion, where a larger value could overflow. Full scale becomes 32000, a
        // little under the 16-bit limit.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32000.0));
    });
    return pcm;
}

} // namespace

std::vector<int16_t> clickSound() {
    std::vector<double> signal = silence(30);
    addStroke(signal, 0.0, 2200.0, 0.004, 0.5);
    addStroke(signal, 0.0, 3400.0, 0.002, 0.25);
    return toPcm(signal);
}

std::vector<int16_t> heartbeatSound() {
    std::vector<double> signal = silence(420);
    addStroke(signal, 0.0, 55.0, 0.045, 0.8); // the first, lower sound
    addStroke(signal, 0.0, 110.0, 0.025, 0.3);
    addStroke(signal, 0.17, 75.0, 0.03, 0.6); // the second, shorter one
    addStroke(signal, 0.17, 150.0, 0.015, 0.2);
    return toPcm(signal);
}

std::vector<int16_t> meditationTone(int index, int milliseconds) {
    static constexpr double kRoots[] = {396.0, 417.0, 528.0, 639.0, 741.0, 852.0, 963.0};
    // An index outside the table takes the nearest end, and the tone sounds an octave below the
    // listed frequency: index 0 gives 198 Hz.
    const double root = kRoots[std::clamp(index, 0, 6)] / 2.0;
    std::vector<double> signal = silence(milliseconds);
    const double length = static_cast<double>(signal.size()) / kSampleRate;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Three seconds of fade at each end. A tone shorter than six seconds never reaches full
        // level: one of 4 s peaks at 2/3.
        const double fade = std::min({1.0, t / 3.0, (length - t) / 3.0});
        // Moves between 0.6 and 1.0 once every ten seconds.
        const double swell = 0.8 + 0.2 * std::sin(kTwoPi * 0.1 * t);
        // The three weights add up to 1, so with the factor 0.5 below the signal stays within half
        // of full scale.
        const double voice = 0.6 * std::sin(kTwoPi * root * t) + 0.25 * std::sin(kTwoPi * root * 2.0 * t) +
                             0.15 * std::sin(kTwoPi * root * 1.5 * t);
        signal[i] = 0.5 * fade * swell * voice;
    }
    return toPcm(signal);
}

std::vector<int16_t> sineTone(int milliseconds, double frequency) {
    std::vector<double> signal = silence(milliseconds);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.4 * std::sin(kTwoPi * frequency * static_cast<double>(i) / kSampleRate);
    return toPcm(signal);
}

} // namespace kvrsound
