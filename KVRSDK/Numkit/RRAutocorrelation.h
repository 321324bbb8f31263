// The normalised autocorrelation of an RR series over 300 lags, with its
// value at lag 1 and the first lag at which it turns negative.
#pragma once

#include <vector>

inline constexpr int kAutocorrelationLags = 300;

// acf receives 300 values r[k] / r[0] of the series in seconds, repeated
// cyclically when shorter than 300 values (only the first 300 take part);
// lag1 = acf[1]; firstNegativeLag is set to the first lag with a negative
// value and left as it is when there is none. A constant series gives 300
// values of 0. False (acf emptied, lag1 0) for a null or empty series.
bool ComputeRRAutocorrelation(const int* rr, int count, std::vector<double>& acf, double& lag1,
                              double& firstNegativeLag);
