// CKVRAnimColor: an ARGB colour whose four channels approach a target colour
// independently, each as a CKVRAnimValue on the byte scale 0..255.
#pragma once

#include "KVRSDK/Charts/KVRAnimValue.h"
#include "platform/gfx/Color.h"

class CKVRAnimColor {
public:
    CKVRAnimColor() = default;

    // Note the order: the current colour first, then the target.
    void Set(const Gdiplus::Color& current, const Gdiplus::Color& target);
    void SetTarget(const Gdiplus::Color& target);
    void SetCurrent(const Gdiplus::Color& current);
    // Each channel truncated towards zero and kept to its low 8 bits.
    Gdiplus::Color GetTarget() const;
    Gdiplus::Color GetCurrent() const;

    // StepSnap on every channel (all four are stepped); TRUE when any moved.
    BOOL StepSnap(float dt, float rate, float eps);

private:
    enum { A, R, G, B, ChannelCount };
    CKVRAnimValue m_channels[ChannelCount];
};
