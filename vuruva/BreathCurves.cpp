#include "vuruva/BreathCurves.h"

#include <array>

namespace vuruva {

namespace {

constexpr int kPointCount = 25;
using Curve = std::array<float, kPointCount>;

constexpr Curve kInhaleCurve = {0.20f, 0.28f, 0.35f, 0.41f, 0.47f, 0.52f, 0.57f, 0.61f, 0.65f,
                                0.69f, 0.73f, 0.76f, 0.79f, 0.81f, 0.84f, 0.86f, 0.88f, 0.90f,
                                0.92f, 0.93f, 0.95f, 0.96f, 0.97f, 0.98f, 0.99f};
constexpr Curve kExhaleCurve = {1.00f, 0.92f, 0.86f, 0.79f, 0.73f, 0.68f, 0.63f, 0.59f, 0.55f,
                                0.51f, 0.47f, 0.44f, 0.41f, 0.39f, 0.36f, 0.34f, 0.32f, 0.30f,
                                0.29f, 0.27f, 0.26f, 0.24f, 0.23f, 0.22f, 0.21f};

} // namespace

float BreathCurveAt(BreathCurve curve, float q) {
    const Curve& points = curve == BreathCurve::Inhale ? kInhaleCurve : kExhaleCurve;
    const float r = float(kPointCount) * q;
    if (r >= float(kPointCount - 1))
        return points[kPointCount - 1];
    // A fraction below 0 cannot come from the phase test, which starts a
    // phase at its boundary; it reads the first point rather than memory
    // before the curve.
    if (!(r > 0.0f))
        return points[0];
    const int i = int(r);
    return points[i] + (points[i + 1] - points[i]) * (r - float(i));
}

} // namespace vuruva
