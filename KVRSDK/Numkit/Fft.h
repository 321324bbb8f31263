// Radix-2 fast Fourier transform and its index helpers.
#pragma once

// True when n > 1 and n is a power of two.
bool IsPowerOfTwo(unsigned n);

// Number of the lowest set bit of n (the base-2 logarithm of a power of two);
// 0 for n < 2.
int Log2OfSize(unsigned n);

// The lowest `bits` bits of index in reverse order.
unsigned ReverseIndexBits(unsigned index, unsigned bits);

// Frequency of bin `index` of an n-point transform at the given sample rate:
// index / n * rate up to n / 2, -(n - index) / n * rate above, 0 for index >= n.
double FrequencyOfIndex(unsigned sampleRate, unsigned n, unsigned index);

// Decimation-in-time transform of n points. The forward direction uses the
// positive exponent, X[k] = sum x[j] e^(+2 pi i jk/n); the inverse uses the
// negative exponent and divides by n. imaginaryIn may be null (all zero).
// Nothing is written when realIn, realOut or imaginaryOut is null or n is not
// a power of two greater than 1. The outputs must not overlap the inputs.
void ComputeFFT(unsigned n, bool inverse, const double* realIn, const double* imaginaryIn, double* realOut,
                double* imaginaryOut);
