/*
 * Clamps through one template, upper bound first, so with crossed bounds the lower one wins: 5
 * with upper 0 and lower 3 becomes 3.
 */
#include "KVRSDK/Numkit/Clamp.h"

namespace {

template <typename T> void clampInPlace(T* value, T upper, T lower) {
    if (value == nullptr)
        return;
    if (*value > upper)
        *value = upper;
    if (*value < lower)
        *value = lower;
}

} // namespace

void ClampInt(int* value, int upper, int lower) {
    clampInPlace(value, upper, lower);
}

void ClampDouble(double* value, double upper, double lower) {
    clampInPlace(value, upper, lower);
}
