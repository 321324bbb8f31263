// CKVRAnimValue: a number that approaches its target in steps that depend on
// the time passed, not on how often the caller's timer runs.
#pragma once

#include "platform/win/WinDefs.h"

class CKVRAnimValue {
public:
    CKVRAnimValue() = default;

    void SetCurrent(float current) { m_current = current; }
    void SetTarget(float target) { m_target = target; }
    void Set(float target, float current) {
        m_target = target;
        m_current = current;
    }
    float GetTarget() const { return m_target; }
    float GetCurrent() const { return m_current; }

    // Moves current towards target: after dt seconds the remaining distance
    // is rate^(30 dt) of what it was (rate 0 jumps, rate 1 stays). Returns
    // the new current value.
    float Step(float dt, float rate);
    // FALSE without change when current already equals target; otherwise one
    // Step, then current becomes target when it is closer than eps, and TRUE.
    BOOL StepSnap(float dt, float rate, float eps);

private:
    float m_target = 0.0f;
    float m_current = 0.0f;
};
