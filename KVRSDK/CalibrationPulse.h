// The calibration pulse put in front of a recorded signal: 280 samples at the
// signal's zero line (2047) with a 200-sample step of 409 units in between,
// the height of 1 mV on the recorder's scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kCalibrationPulseLength = 280;

// Sample i of the pulse: 2047 for i below 40 and from 240 on, else 2456.
int16_t CalibrationPulseSample(int index);

// Inserts the pulse before the first sample; nothing for a null array.
void PrependCalibrationPulse(std::vector<int16_t>* samples);
