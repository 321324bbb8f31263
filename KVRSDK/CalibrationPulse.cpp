/*
 * Computes the rectangular pulse and inserts it ahead of the signal.
 */
#include "KVRSDK/CalibrationPulse.h"

int16_t CalibrationPulseSample(int index) {
    // Index 39 gives 199 / 200 = 0, 40 gives 1, and 240 gives 2, which is even again.
    return static_cast<int16_t>(2047 + 409 * (((index + 160) / 200) % 2));
}

void PrependCalibrationPulse(std::vector<int16_t>* samples) {
    if (!samples)
        return;
    std::vector<int16_t> pulse(kCalibrationPulseLength);
    for (int i = 0; i < kCalibrationPulseLength; ++i)
        pulse[static_cast<size_t>(i)] = CalibrationPulseSample(i);
    samples->insert(samples->begin(), pulse.begin(), pulse.end());
}
