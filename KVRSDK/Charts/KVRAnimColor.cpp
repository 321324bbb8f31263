/*
 * Fades an ARGB colour by treating its four channels as separate animated numbers. Colours are
 * split into channels when set, moved as floats by StepSnap and packed through channelByte when
 * read. Fractions therefore survive between steps and are lost only in the returned colour.
 */
#include "KVRSDK/Charts/KVRAnimColor.h"

#include <algorithm>
#include <cmath>

namespace {

// The low 8 bits of the value truncated towards zero. Values far outside the
// byte range are limited first so the conversion stays defined.
BYTE channelByte(float value) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    const double limited = std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0);
    // Values wrap instead of saturating: 200.9 gives 200, 256 gives 0 and -1 gives 255.
    return static_cast<BYTE>(static_cast<long long>(limited) & 0xFF);
}

} // namespace

void CKVRAnimColor::Set(const Gdiplus::Color& current, const Gdiplus::Color& target) {
    SetTarget(target);
    SetCurrent(current);
}

void CKVRAnimColor::SetTarget(const Gdiplus::Color& target) {
    m_channels[A].SetTarget(target.GetA());
    m_channels[R].SetTarget(target.GetR());
    m_channels[G].SetTarget(target.GetG());
    m_channels[B].SetTarget(target.GetB());
}

void CKVRAnimColor::SetCurrent(const Gdiplus::Color& current) {
    m_channels[A].SetCurrent(current.GetA());
    m_channels[R].SetCurrent(current.GetR());
    m_channels[G].SetCurrent(current.GetG());
    m_channels[B].SetCurrent(current.GetB());
}

Gdiplus::Color CKVRAnimColor::GetTarget() const {
    return Gdiplus::Color(channelByte(m_channels[A].GetTarget()), channelByte(m_channels[R].GetTarget()),
                          channelByte(m_channels[G].GetTarget()), channelByte(m_channels[B].GetTarget()));
}

Gdiplus::Color CKVRAnimColor::GetCurrent() const {
    return Gdiplus::Color(channelByte(m_channels[A].GetCurrent()), channelByte(m_channels[R].GetCurrent()),
                          channelByte(m_channels[G].GetCurrent()), channelByte(m_channels[B].GetCurrent()));
}

BOOL CKVRAnimColor::StepSnap(float dt, float rate, float eps) {
    BOOL changed = FALSE;
    for (CKVRAnimValue& channel : m_channels) {
        // The step comes first in the condition; testing changed before it would skip the
        // remaining channels once one had moved.
        if (channel.StepSnap(dt, rate, eps))
            changed = TRUE;
    }
    return changed;
}
