#include "KVRSDK/Numkit/RRAutocorrelation.h"

#include <algorithm>
#include <cstdint>

bool ComputeRRAutocorrelation(const int* rr, int count, std::vector<double>& acf, double& lag1,
                              double& firstNegativeLag) {
    acf.clear();
    lag1 = 0;
    if (rr == nullptr || count <= 0)
        return false;
    const int used = std::min(count, kAutocorrelationLags);
    std::vector<double> x(kAutocorrelationLags);
    for (int j = 0; j < kAutocorrelationLags; ++j)
        x[j] = static_cast<uint32_t>(rr[j % used]) / 1000.0;
    double mean = 0;
    for (double v : x)
        mean += v;
    mean /= kAutocorrelationLags;
    // The sums start at l = 1: the first value never takes part.
    std::vector<double> r(kAutocorrelationLags, 0.0);
    for (int k = 0; k < kAutocorrelationLags; ++k) {
        for (int l = 1; l <= kAutocorrelationLags - 1 - k; ++l)
            r[k] += (x[l] - mean) * (x[l + k] - mean);
        r[k] /= kAutocorrelationLags;
    }
    // A constant series has no variance; rounding in the mean must not turn
    // it into a correlation.
    const bool constant = std::all_of(x.begin(), x.end(), [&](double v) { return v == x[0]; });
    bool negativeFound = false;
    for (int k = 0; k < kAutocorrelationLags; ++k) {
        const double value = (constant || r[0] == 0) ? 0.0 : r[k] / r[0];
        acf.push_back(value);
        if (value < 0 && !negativeFound) {
            firstNegativeLag = k;
            negativeFound = true;
        }
    }
    lag1 = acf[1];
    return true;
}
