/*
 * Makes sample vectors from two sources, a repeated beat template and a synthetic ECG with wander,
 * hum and noise.
 */
#include "tests/support/recorder/RecorderSignals.h"

#include "KVRSDK/KVRDemoSignal.h"
#include "tests/support/SyntheticEcg.h"

namespace kvrtest {

std::vector<std::uint16_t> TemplateBeats(int beats, int heartRate) {
    KVRDemoSignal source;
    source.Init(heartRate, heartRate, 0, 2, 1.0f, {});
    // Whole milliseconds a beat, one sample each: a rate of 70 gives 857, so 3 beats are 2571
    // samples. The rate must not be 0.
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(beats) * (60000 / heartRate));
    for (std::uint16_t& s : samples)
        s = source.Next();
    return samples;
}

std::vector<std::uint16_t> RecorderEcg(double seconds, unsigned seed, double heartRate) {
    EcgOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.heartRate = heartRate;
    options.baseline = 2048;
    options.rAmplitude = 900;
    options.wander = 120;
    options.hum = 8;
    options.noise = 4;
    std::vector<std::uint16_t> samples = MakeSyntheticEcg(options).samples;
    // Values above the 12-bit limit are cut to 4095.
    for (std::uint16_t& s : samples)
        s = std::min<std::uint16_t>(s, 4095);
    return samples;
}

} // namespace kvrtest
