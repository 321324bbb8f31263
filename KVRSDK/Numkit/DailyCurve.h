// Projection of one measured score over the 24 hours of a day along a fixed
// reference row of hourly values.
#pragma once

// Writes 24 hourly values into curve: the reference row, fitted to value at
// hour and clamped to 0..100. Nothing is written when curve is null or
// capacity is below 24. An hour outside 0..23 is taken modulo 24.
void ProjectDailyCurve(double value, int hour, double* curve, int capacity);
