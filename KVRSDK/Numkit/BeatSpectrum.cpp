#include "KVRSDK/Numkit/BeatSpectrum.h"

#include "KVRSDK/Numkit/Fft.h"

#include <cstdint>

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
        power[k] = 2 * (a * a + b * b);
    }
    return power;
}
