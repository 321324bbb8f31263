/*
 * Works in place in the output arrays: ComputeFFT copies the input to bit-reversed positions, then
 * runs ButterfliesOfBlock with block sizes 2, 4 and so on up to n, each pass joining the pairs of
 * half-size transforms left by the one before. Log2OfSize and ReverseIndexBits serve that copy,
 * and FrequencyOfIndex relates a result bin to its frequency. Nothing is kept between calls.
 */
#include "KVRSDK/Numkit/Fft.h"

#include <cmath>
#include <numbers>

bool IsPowerOfTwo(unsigned n) {
    // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 leaves 8.
    return n > 1 && (n & (n - 1)) == 0;
}

int Log2OfSize(unsigned n) {
    if (n < 2)
        return 0;
    int bit = 0;
    while (!(n & (1u << bit)))
        ++bit;
    return bit;
}

unsigned ReverseIndexBits(unsigned index, unsigned bits) {
    unsigned reversed = 0;
    for (unsigned i = 0; i < bits; ++i) {
        // The lowest bit of index goes in first and ends up highest: index 3 with 3 bits, 011,
        // becomes 110, which is 6.
        reversed = (reversed << 1) | (index & 1u);
        index >>= 1;
    }
    return reversed;
}

double FrequencyOfIndex(unsigned sampleRate, unsigned n, unsigned index) {
    if (index >= n)
        return 0;
    // With n = 8 and a rate of 1000, index 4 gives 500 and index 5 gives -375.
    if (index <= n / 2)
        return static_cast<double>(index) / n * sampleRate;
    return -static_cast<double>(n - index) / n * sampleRate;
}

namespace {

// One pass of butterflies over all blocks of the given size. The twiddle
// factors cos(m delta) + i sin(m delta) come from the recurrence
// f(m) = 2 cos(delta) f(m-1) - f(m-2), started at -2 delta and -delta.
void ButterfliesOfBlock(unsigned n, unsigned blockSize, double delta, double* re, double* im) {
    const double sm2 = std::sin(-2 * delta);
    const double sm1 = std::sin(-delta);
    const double cm2 = std::cos(-2 * delta);
    const double cm1 = std::cos(-delta);
    const double w = 2 * cm1;
    const unsigned half = blockSize / 2;
    for (unsigned i = 0; i < n; i += blockSize) {
        // Restarted for each block, so rounding errors of the recurrence do not pass from block to
        // block. The first step yields cosine 1 and sine 0.
        double ar2 = cm2, ar1 = cm1, ai2 = sm2, ai1 = sm1;
        for (unsigned j = i, m = 0; m < half; ++j, ++m) {
            const double ar0 = w * ar1 - ar2;
            ar2 = ar1;
            ar1 = ar0;
            const double ai0 = w * ai1 - ai2;
            ai2 = ai1;
            ai1 = ai0;
            const unsigned k = j + half;
            const double tr = ar0 * re[k] - ai0 * im[k];
            const double ti = ar0 * im[k] + ai0 * re[k];
            // The k elements are written first because they need re[j] and im[j] before the sums
            // below change them.
            re[k] = re[j] - tr;
            im[k] = im[j] - ti;
            re[j] += tr;
            im[j] += ti;
        }
    }
}

} // namespace

void ComputeFFT(unsigned n, bool inverse, const double* realIn, const double* imaginaryIn, double* realOut,
                double* imaginaryOut) {
    if (!realIn || !realOut || !imaginaryOut || !IsPowerOfTwo(n))
        return;
    const unsigned bits = static_cast<unsigned>(Log2OfSize(n));
    for (unsigned i = 0; i < n; ++i) {
        const unsigned j = ReverseIndexBits(i, bits);
        realOut[j] = realIn[i];
        imaginaryOut[j] = imaginaryIn ? imaginaryIn[i] : 0.0;
    }
    const double sign = inverse ? -1.0 : 1.0;
    for (unsigned blockSize = 2; blockSize <= n; blockSize <<= 1)
        ButterfliesOfBlock(n, blockSize, sign * 2 * std::numbers::pi / blockSize, realOut, imaginaryOut);
    if (inverse) {
        for (unsigned i = 0; i < n; ++i) {
            realOut[i] /= n;
            imaginaryOut[i] /= n;
        }
    }
}
