#include "KVRSDK/Numkit/BeatSpectrum.h"

#include "KVRSDK/Numkit/Fft.h"

#include <cstdint>

namespace {

// Powers below this are rounding noise of the transform: an integer series
// that changes at all has bins of at least about 1e-6 ms^2.
constexpr double kNoisePower = 1e-12;

} // namespace

std::vector<double> ComputeBeatSpectrum(const int* rr, int n) {
    if (rr == nullptr || n <= 0)
        return {};
    std::vector<double> x(kBeatSpectrumSize), re(kBeatSpectrumSize), im(kBeatSpectrumSize);
    for (int i = 0; i < kBeatSpectrumSize; ++i)
        x[i] = static_cast<uint32_t>(rr[i % n]);
    ComputeFFT(kBeatSpectrumSize, false, x.data(), nullptr, re.data(), im.data());
    std::vector<double> power(kBeatSpectrumBins);
    for (int k = 0; k < kBeatSpectrumBins; ++k) {
        const double a = re[k] / kBeatSpectrumSize;
        const double b = im[k] / kBeatSpectrumSize;
        const double p = 2 * (a * a + b * b);
        power[k] = p < kNoisePower ? 0.0 : p;
    }
    return power;
}
