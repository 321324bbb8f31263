/*
 * Eases a number towards its target by a share that depends on elapsed time.
 */
#include "KVRSDK/Charts/KVRAnimValue.h"

#include <cmath>

float CKVRAnimValue::Step(float dt, float rate) {
    const float exponent = 30.0f * dt;
    // Rate 0.5 with dt 1/30 gives exponent 1 and k 0.5, so 0 heading for 100 becomes 50.
    const float k =
        1.0f - static_cast<float>(std::pow(static_cast<double>(rate), static_cast<double>(exponent)));
    m_current = (m_target - m_current) * k + m_current;
    return m_current;
}

BOOL CKVRAnimValue::StepSnap(float dt, float rate, float eps) {
    if (m_current == m_target)
        return FALSE;
    Step(dt, rate);
    if (std::fabs(m_target - m_current) < eps)
        m_current = m_target;
    return TRUE;
}
