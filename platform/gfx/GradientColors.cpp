/*
 * Computes gradient colours from a ramp of two ends shaped by blend factors, or from a list of
 * presets. Blend factors and presets exclude each other: setting one clears the other, and colorAt
 * looks at the presets first. Both use the same piecewise-linear lookup over checked positions,
 * and mixColors does the final interpolation. qtStops samples colorAt to turn the ramp into stops
 * for Qt.
 */
#include "platform/gfx/GradientColors.h"

#include "platform/gfx/Brush.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus::detail {

namespace {

constexpr double kGamma = 2.2;

// Blend factors are not range-checked, so a mix can leave 0..255; clamping first keeps the byte
// from wrapping round.
BYTE toByte(double v) {
    return static_cast<BYTE>(std::lround(std::clamp(v, 0.0, 255.0)));
}

// With gamma, both ends are raised to linear light, mixed there and brought back. Half-way from 0
// to 255 gives 127.5 without gamma and about 186 with it.
double mixChannel(int a, int b, double f, bool gamma) {
    if (!gamma)
        return a + (b - a) * f;
    const double la = std::pow(a / 255.0, kGamma);
    const double lb = std::pow(b / 255.0, kGamma);
    return 255.0 * std::pow(la + (lb - la) * f, 1.0 / kGamma);
}

// The ends must be exactly 0 and 1. Equal neighbours are allowed and make a hard step. The count
// is tested before the last element is read.
bool validPositions(const float* positions, int count) {
    if (!positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return false;
    for (int i = 1; i < count; ++i)
        if (positions[i] < positions[i - 1])
            return false;
    return true;
}

// Piecewise-linear lookup of `values` over `positions` at t.
template <typename V, typename Mix>
V lookup(const std::vector<float>& positions, const std::vector<V>& values, double t, Mix mix) {
    if (t <= positions.front())
        return values.front();
    // Stops at the first position not below t, so at a repeated position the earlier value wins:
    // with 0, 0.5, 0.5, 1, t = 0.5 gives the second value and anything above it starts from the
    // third.
    for (size_t i = 1; i < positions.size(); ++i) {
        if (t <= positions[i]) {
            const double span = positions[i] - positions[i - 1];
            const double f = span > 0 ? (t - positions[i - 1]) / span : 1.0;
            return mix(values[i - 1], values[i], f);
        }
    }
    return values.back();
}

} // namespace

// Alpha is mixed linearly even with gamma on; only the colour channels go through linear light.
Color mixColors(const Color& a, const Color& b, double f, bool gamma) {
    return Color(
        toByte(a.GetA() + (b.GetA() - a.GetA()) * f), toByte(mixChannel(a.GetR(), b.GetR(), f, gamma)),
        toByte(mixChannel(a.GetG(), b.GetG(), f, gamma)), toByte(mixChannel(a.GetB(), b.GetB(), f, gamma)));
}

// Presets would hide the new ends in colorAt, so they go; blend factors stay and shape the new
// pair.
void GradientRamp::setEnds(const Color& from, const Color& to) {
    m_from = from;
    m_to = to;
    m_presetColors.clear();
    m_presetPositions.clear();
}

bool GradientRamp::setBlend(const float* factors, const float* positions, int count) {
    // Checked before anything changes, so a rejected call leaves the ramp as it was.
    if (!factors || !validPositions(positions, count))
        return false;
    m_blendFactors.assign(factors, factors + count);
    m_blendPositions.assign(positions, positions + count);
    m_presetColors.clear();
    m_presetPositions.clear();
    return true;
}

bool GradientRamp::setPresets(const Color* colors, const float* positions, int count) {
    if (!colors || !validPositions(positions, count))
        return false;
    m_presetColors.assign(colors, colors + count);
    m_presetPositions.assign(positions, positions + count);
    m_blendFactors.clear();
    m_blendPositions.clear();
    return true;
}

Color GradientRamp::colorAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (!m_presetPositions.empty()) {
        return lookup(m_presetPositions, m_presetColors, t, [this](const Color& a, const Color& b, double f) {
            return mixColors(a, b, f, m_gamma);
        });
    }
    return mixColors(m_from, m_to, factorAt(t), m_gamma);
}

double GradientRamp::factorAt(double t) const {
    if (m_blendPositions.empty())
        return t;
    return lookup(m_blendPositions, m_blendFactors, t,
                  [](float a, float b, double g) { return static_cast<float>(a + (b - a) * g); });
}

QGradientStops GradientRamp::qtStops() const {
    // Qt interpolates premultiplied colours linearly; sampling the ramp
    // densely, and at every blend or preset position, keeps straight-alpha and
    // gamma-corrected ramps faithful.
    constexpr int kSamples = 64;
    // Multiples of 1/64 are exact in binary, so a blend position such as 0.25 equals its sample
    // and is merged below.
    std::vector<double> positions;
    for (int i = 0; i <= kSamples; ++i)
        positions.push_back(static_cast<double>(i) / kSamples);
    positions.insert(positions.end(), m_blendPositions.begin(), m_blendPositions.end());
    positions.insert(positions.end(), m_presetPositions.begin(), m_presetPositions.end());
    // Sorting must come first, since std::unique removes only adjacent duplicates.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    QGradientStops stops;
    stops.reserve(static_cast<qsizetype>(positions.size()));
    for (double t : positions)
        stops.append({t, toQColor(colorAt(t))});
    return stops;
}

} // namespace Gdiplus::detail
