// The characteristic points of one heartbeat (P, Q, R, S, T) in a window of
// 800 raw samples at 1000 samples per second, with the QRS, PQ and QT
// durations (seconds), the isoline level and the P and T amplitudes relative
// to R.
#pragma once

inline constexpr int kTolvarWindow = 800;
inline constexpr int kTolvarSearchStart = 290;

// window holds 800 samples with the beat's main peak a little after sample
// 290. pToR and tToR are 0 when the R sample lies on the isoline; constant is
// always 1. A null window writes nothing.
void ComputeTolvarIndices(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs, double& pq,
                          double& qt, double& pToR, double& constant, double& tToR);

// As ComputeTolvarIndices, with the isoline level in place of the P/R ratio.
void ComputeTolvarIntervals(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs,
                            double& pq, double& qt, double& isoline);

// As ComputeTolvarIndices, searching R after the position the caller puts
// into r; its isoline histogram places samples below 1000 by the quotient
// rounded downward.
void ComputeTolvarIndicesAt(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs,
                            double& pq, double& qt, double& pToR, double& constant, double& tToR);
