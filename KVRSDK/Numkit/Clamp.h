// Clamping of a value in place between an upper and a lower bound.
#pragma once

// Sets *value to upper when it is above it, then to lower when it is below it.
// A null pointer is ignored.
void ClampInt(int* value, int upper, int lower);
void ClampDouble(double* value, double upper, double lower);
