// The colour ramp shared by the gradient brushes: two end colours shaped by
// blend factors, or a list of preset colours, interpolated in straight
// (not premultiplied) ARGB, optionally in linear light (gamma correction).
#pragma once

#include "platform/gfx/Color.h"

#include <QGradientStops>
#include <vector>

namespace Gdiplus::detail {

class GradientRamp {
public:
    GradientRamp(const Color& from, const Color& to) : m_from(from), m_to(to) {}

    void setEnds(const Color& from, const Color& to);
    Color from() const { return m_from; }
    Color to() const { return m_to; }
    // Blend factors at positions (first 0, last 1); clears the presets.
    bool setBlend(const float* factors, const float* positions, int count);
    // Preset colours at positions (first 0, last 1); replace the end colours.
    bool setPresets(const Color* colors, const float* positions, int count);
    void setGammaCorrection(bool on) { m_gamma = on; }
    bool gammaCorrection() const { return m_gamma; }
    int blendCount() const { return static_cast<int>(m_blendPositions.size()); }
    int presetCount() const { return static_cast<int>(m_presetPositions.size()); }
    const std::vector<float>& blendFactors() const { return m_blendFactors; }
    const std::vector<float>& blendPositions() const { return m_blendPositions; }
    const std::vector<Color>& presetColors() const { return m_presetColors; }
    const std::vector<float>& presetPositions() const { return m_presetPositions; }

    // The colour at position t (0..1) as straight ARGB components.
    Color colorAt(double t) const;
    // The blend factor at position t (t itself without blend factors).
    double factorAt(double t) const;
    // Colour stops for a Qt gradient that follow the ramp closely.
    QGradientStops qtStops() const;

private:
    Color m_from;
    Color m_to;
    std::vector<float> m_blendFactors;
    std::vector<float> m_blendPositions;
    std::vector<Color> m_presetColors;
    std::vector<float> m_presetPositions;
    bool m_gamma = false;
};

// Interpolates two colours at fraction f, in straight ARGB or in linear light.
Color mixColors(const Color& a, const Color& b, double f, bool gamma);

} // namespace Gdiplus::detail
