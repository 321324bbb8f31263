// How far the sphere is inflated during a phase: the inhale and exhale
// curves of 25 points and their lookup at a fraction of the phase.
#pragma once

namespace vuruva {

enum class BreathCurve { Inhale, Exhale };

// The curve's value at fraction q of its phase: r = 25 q; the last point
// from r = 24 on, else a straight line between points trunc(r) and the next.
float BreathCurveAt(BreathCurve curve, float q);

} // namespace vuruva
