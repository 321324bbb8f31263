/*
 * Compares the fast transform with a slow one computed directly from the definition, and checks
 * the properties callers depend on. These are the sign of the exponent, the scaling of forward and
 * inverse, and the index helpers. Real and imaginary parts travel in separate arrays of equal
 * length, and a null imaginary input stands for zeros. Unsupported sizes and missing pointers must
 * leave the outputs untouched.
 */
#include "KVRSDK/Numkit/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

struct Spectrum {
    std::vector<double> re, im;
};

// The transform by its definition, X[k] = sum x[j] e^(+2 pi i jk / n).
Spectrum DirectDft(const std::vector<double>& re, const std::vector<double>& im) {
    const std::size_t n = re.size();
    Spectrum out{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t k = 0; k < n; ++k) {
        long double sr = 0, si = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Reducing j * k modulo n keeps the angle below one full turn, which preserves the
            // precision of sine and cosine for large products. The factor repeats every n steps,
            // so the sum is unchanged.
            const long double angle = 2 * std::numbers::pi_v<long double> * ((j * k) % n) / n;
            // These two lines are the complex product (re + i im)(cos + i sin), split into its
            // real and imaginary parts.
            sr += re[j] * std::cos(angle) - im[j] * std::sin(angle);
            si += re[j] * std::sin(angle) + im[j] * std::cos(angle);
        }
        out.re[k] = static_cast<double>(sr);
        out.im[k] = static_cast<double>(si);
    }
    return out;
}

std::vector<double> RandomValues(std::size_t n, std::mt19937& random) {
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::vector<double> v(n);
    for (double& x : v)
        x = value(random);
    return v;
}

// Passing null for im exercises the path for real input; outputs are sized from re, so im must
// have the same length.
Spectrum Fft(const std::vector<double>& re, const std::vector<double>* im, bool inverse) {
    Spectrum out{std::vector<double>(re.size()), std::vector<double>(re.size())};
    ComputeFFT(static_cast<unsigned>(re.size()), inverse, re.data(), im ? im->data() : nullptr, out.re.data(),
               out.im.data());
    return out;
}

} // namespace

TEST(FftHelpers, IndexArithmetic) {
    EXPECT_FALSE(IsPowerOfTwo(0));
    // A size of 1 is deliberately not accepted, although it is mathematically a power of two.
    EXPECT_FALSE(IsPowerOfTwo(1));
    EXPECT_TRUE(IsPowerOfTwo(2));
    EXPECT_TRUE(IsPowerOfTwo(1024));
    EXPECT_FALSE(IsPowerOfTwo(1000));
    EXPECT_EQ(Log2OfSize(1024), 10);
    EXPECT_EQ(Log2OfSize(1), 0);
    // The result is a true logarithm only for powers of two: 12 is 0b1100, whose lowest set bit is
    // bit 2.
    EXPECT_EQ(Log2OfSize(12), 2); // lowest set bit
    // Bit 0 moves to bit 9 when ten bits are reversed, giving 512.
    EXPECT_EQ(ReverseIndexBits(1, 10), 512u);
    EXPECT_EQ(ReverseIndexBits(0b0011, 4), 0b1100u);
    EXPECT_EQ(ReverseIndexBits(0xFF01, 4), 0b1000u); // only the low bits count
    EXPECT_DOUBLE_EQ(FrequencyOfIndex(1000, 1024, 256), 250.0);
    EXPECT_DOUBLE_EQ(FrequencyOfIndex(1000, 1024, 512), 500.0);
    // Indices above n / 2 stand for negative frequencies: (768 - 1024) * 1000 / 1024 = -250. Index
    // 512 still counts as positive, and an index equal to n gives 0.
    EXPECT_DOUBLE_EQ(FrequencyOfIndex(1000, 1024, 768), -250.0);
    EXPECT_DOUBLE_EQ(FrequencyOfIndex(1000, 1024, 1024), 0.0);
}

TEST(Fft, MatchesDirectTransformOnRandomInput) {
    std::mt19937 random(7);
    for (std::size_t n : {2u, 8u, 64u, 1024u}) {
        const std::vector<double> re = RandomValues(n, random);
        const std::vector<double> im = RandomValues(n, random);
        for (bool complexInput : {false, true}) {
            const std::vector<double> zero(n, 0.0);
            // The reference gets explicit zeros where the fast transform gets null, so both must
            // mean the same.
            const Spectrum expected = DirectDft(re, complexInput ? im : zero);
            const Spectrum got = Fft(re, complexInput ? &im : nullptr, false);
            double largest = 0, error = 0;
            for (std::size_t k = 0; k < n; ++k) {
                largest = std::max(largest, std::hypot(expected.re[k], expected.im[k]));
                error = std::max(error, std::hypot(got.re[k] - expected.re[k], got.im[k] - expected.im[k]));
            }
            // The error is measured against the largest value of the spectrum, because single
            // entries may be close to zero and would make their own relative error meaningless.
            EXPECT_LT(error / largest, 1e-9) << "n = " << n << ", complex input " << complexInput;
        }
    }
}

TEST(Fft, KeepsParsevalsIdentityAndInvertsItself) {
    std::mt19937 random(11);
    const std::vector<double> re = RandomValues(1024, random);
    const std::vector<double> im = RandomValues(1024, random);
    const Spectrum forward = Fft(re, &im, false);
    double signal = 0, spectrum = 0;
    for (std::size_t i = 0; i < re.size(); ++i) {
        signal += re[i] * re[i] + im[i] * im[i];
        spectrum += forward.re[i] * forward.re[i] + forward.im[i] * forward.im[i];
    }
    // The forward transform is not scaled, so the spectrum's energy is n times the signal's and
    // has to be divided by n.
    EXPECT_NEAR(spectrum / re.size(), signal, signal * 1e-12);

    const Spectrum back = Fft(forward.re, &forward.im, true);
    for (std::size_t i = 0; i < re.size(); ++i) {
        // Getting the input back without any correction means that the inverse includes the factor
        // 1 / n.
        ASSERT_NEAR(back.re[i], re[i], 1e-8);
        ASSERT_NEAR(back.im[i], im[i], 1e-8);
    }
}

TEST(Fft, ForwardUsesThePositiveExponent) {
    // A single impulse at j = 1 gives X[k] = e^(+2 pi i k / n): X[1] = i for n = 4.
    const std::vector<double> re = {0, 1, 0, 0};
    const Spectrum out = Fft(re, nullptr, false);
    EXPECT_NEAR(out.re[1], 0, 1e-15);
    EXPECT_NEAR(out.im[1], 1, 1e-15);
    // Three quarter turns give -i. With the opposite sign of the exponent, the imaginary parts of
    // X[1] and X[3] would swap.
    EXPECT_NEAR(out.im[3], -1, 1e-15);
}

TEST(Fft, RefusesSizesAndPointersItCannotTransform) {
    // The input has 1000 values, enough for every size tried, so a refusal depends on the size
    // alone.
    std::vector<double> in(1000, 1.0);
    for (unsigned n : {1000u, 1u, 0u}) {
        std::vector<double> re(1000, -7.0), im(1000, -7.0);
        ComputeFFT(n, false, in.data(), nullptr, re.data(), im.data());
        EXPECT_EQ(re, std::vector<double>(1000, -7.0)) << n;
        EXPECT_EQ(im, std::vector<double>(1000, -7.0)) << n;
    }
    std::vector<double> re(8, -7.0), im(8, -7.0);
    ComputeFFT(8, false, nullptr, nullptr, re.data(), im.data());
    // With one output missing, the other must not be written either, which the -7 markers show.
    ComputeFFT(8, false, in.data(), nullptr, nullptr, im.data());
    ComputeFFT(8, false, in.data(), nullptr, re.data(), nullptr);
    EXPECT_EQ(re, std::vector<double>(8, -7.0));
    EXPECT_EQ(im, std::vector<double>(8, -7.0));
}
