#include "KVRSDK/Numkit/DailyCurve.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kHours = 24;
constexpr std::array<double, kHours> kReference = {70, 75, 55, 45, 55, 60, 65, 70, 80, 90, 85, 70,
                                                   50, 65, 85, 75, 65, 60, 55, 75, 80, 70, 75, 75};

int wrapHour(int hour) {
    return ((hour % kHours) + kHours) % kHours;
}

double rotated(int shift, int hour) {
    return kReference[wrapHour(hour + shift)];
}

} // namespace

void ProjectDailyCurve(double value, int hour, double* curve, int capacity) {
    if (curve == nullptr || capacity < kHours)
        return;
    hour = wrapHour(hour);
    // Every shift fits the single measurement; the first one with the smallest
    // error is kept.
    int bestShift = -3;
    double bestError = -1;
    for (int shift = -3; shift <= 3; ++shift) {
        const double fitted = rotated(shift, hour) + (value - rotated(shift, hour));
        const double error = (value - fitted) * (value - fitted);
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestShift = shift;
        }
    }
    const double offset = value - rotated(bestShift, hour);
    for (int j = 0; j < kHours; ++j)
        curve[j] = rotated(bestShift, j) + offset;
    curve[hour] = value;
    for (int j = 0; j < kHours; ++j)
        curve[j] = std::clamp(curve[j], 0.0, 100.0);
}
