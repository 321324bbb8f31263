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
    // Each shift of the reference row, -3 to +3 hours, fits the one measurement
    // exactly by its offset, so the first of them (-3) is the curve kept.
    // Comparing the fit errors in floating point would let rounding noise pick
    // another shift for scores that are not whole numbers.
    constexpr int kKeptShift = -3;
    const double offset = value - rotated(kKeptShift, hour);
    for (int j = 0; j < kHours; ++j)
        curve[j] = rotated(kKeptShift, j) + offset;
    curve[hour] = value;
    for (int j = 0; j < kHours; ++j)
        curve[j] = std::clamp(curve[j], 0.0, 100.0);
}
