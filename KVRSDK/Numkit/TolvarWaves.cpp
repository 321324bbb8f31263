/*
 * Locates five points of a beat in a fixed-length window of samples and derives intervals and
 * height ratios from them. One scan collapses plateaus, gathers extremum candidates and estimates
 * the baseline from the most frequent level. The candidates are then thinned to a list of
 * well-separated positions, from which R is chosen first, Q and S as its neighbours in that list,
 * and P and T as the highest entries in fixed ranges. The public routines share this path and
 * differ in where the search for R starts and in which results they hand out.
 */
#include "KVRSDK/Numkit/TolvarWaves.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kIsolineBins = 6555;
constexpr int kMinDistance = 12; // kept extrema lie at least 13 samples apart

// Standard divides levels towards zero and drops the first sample from the series when the second
// differs from it; SearchFromCaller divides downwards and keeps that sample.
enum class Variant { Standard, SearchFromCaller };

struct Candidate {
    int position;
    int index; // index in the plateau-free series
};

// The values of p and t stay in place when no kept extremum qualifies in their ranges.
struct BeatPoints {
    int p = 190, q = 0, r = 0, s = 0, t = 500;
    double isoline = 1000;
};

int floorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The plateau-free series, the extremum candidates and the isoline level.
class WindowScan {
public:
    WindowScan(const int* v, Variant variant) : m_bins(kIsolineBins, 0) {
        int index = 0;
        bool inRun = false;
        bool halfStep = false;
        m_series.reserve(kTolvarWindow);
        for (int i = 0; i < kTolvarWindow - 1; ++i) {
            if (i % 5 == 0)
                countIsoline(v[i], variant);
            if (v[i + 1] != v[i]) {
                store(index, v[i]);
                if (i > 0 &&
                    (static_cast<long long>(v[i]) - v[i - 1]) * (static_cast<long long>(v[i + 1]) - v[i]) < 0)
                    m_candidates.push_back({i, index});
                // If the index stays at 0 here, the next stored value overwrites the first sample,
                // so later indices are one lower than in the other variant.
                if (i > 0 || variant == Variant::SearchFromCaller)
                    ++index;
                inRun = false;
            } else if (!inRun) {
                // Each plateau becomes a candidate, even one in the middle of a slope; the
                // turning-point test on the finished series sorts those out later.
                m_candidates.push_back({i, index});
                inRun = true;
                halfStep = true;
            } else {
                // The position advances on every second further equal pair and so ends in the
                // middle: equal samples 10 to 14 give 12.
                if (halfStep)
                    ++m_candidates.back().position;
                halfStep = !halfStep;
            }
        }
        store(index, v[kTolvarWindow - 1]);
        m_series.resize(index + 1);
    }

    const std::vector<int>& series() const { return m_series; }
    const std::vector<Candidate>& candidates() const { return m_candidates; }

    double isoline() const {
        const auto fullest = std::max_element(m_bins.begin(), m_bins.end());
        // Of equally full bins the lowest wins. A level of 1234 is counted in bin 23 and reported
        // as 1230.
        return 1000.0 + 10.0 * static_cast<double>(fullest - m_bins.begin());
    }

private:
    void store(int index, int value) {
        if (static_cast<int>(m_series.size()) <= index)
            m_series.resize(index + 1);
        m_series[index] = value;
    }

    void countIsoline(int value, Variant variant) {
        const int quotient =
            variant == Variant::SearchFromCaller ? floorDiv(value - 1000, 10) : (value - 1000) / 10;
        // The absolute value keeps the bin index from being negative for levels below 1000: 995
        // lands in bin 0 with Standard and in bin 1 with SearchFromCaller.
        const int bin = std::abs(quotient);
        if (bin < kIsolineBins)
            ++m_bins[bin];
    }

    std::vector<int> m_series;
    std::vector<Candidate> m_candidates;
    std::vector<int> m_bins;
};

bool isTurningPoint(const std::vector<int>& series, int t) {
    return (static_cast<long long>(series[t]) - series[t - 1]) *
               (static_cast<long long>(series[t + 1]) - series[t]) <
           0;
}

// The candidates at turning points of the plateau-free series, thinned so
// that kept positions lie more than 12 samples apart.
std::vector<int> keptExtrema(const WindowScan& scan, int searchStart) {
    const std::vector<int>& series = scan.series();
    const int last = static_cast<int>(series.size()) - 4;
    std::vector<int> kept;
    for (const Candidate& c : scan.candidates()) {
        // The index limits also keep both neighbours read by isTurningPoint inside the series.
        if (c.index < 1 || c.index > last || !isTurningPoint(series, c.index))
            continue;
        // Of two close extrema the later one survives before the search start, the earlier one
        // from there on. With a start of 300, positions 100, 108 and 116 leave 116, while 400, 408
        // and 416 leave 400 and 416.
        if (!kept.empty() && c.position - kept.back() <= kMinDistance) {
            if (kept.back() < searchStart)
                kept.back() = c.position;
            continue;
        }
        kept.push_back(c.position);
    }
    return kept;
}

class PointFinder {
public:
    PointFinder(const int* v, std::vector<int> kept, int searchStart)
        : m_v(v), m_kept(std::move(kept)), m_searchStart(searchStart) {}

    BeatPoints find(double isoline) const {
        BeatPoints points;
        points.isoline = isoline;
        const int rIndex = findR(points.r);
        points.q = findQ(rIndex, points.r);
        points.s = findS(rIndex, points.r);
        findPAndT(points);
        return points;
    }

    // Clamping matters because R can remain at a search start given by the caller, which may lie
    // outside the window.
    int sample(int position) const { return m_v[std::clamp(position, 0, kTolvarWindow - 1)]; }

private:
    int keptAt(int index, int fallback) const {
        return index >= 0 && index < static_cast<int>(m_kept.size()) ? m_kept[index] : fallback;
    }

    // Index of R in the kept list (1 when no entry follows the search start,
    // R then staying at the search start).
    int findR(int& r) const {
        r = m_searchStart;
        for (int k = 1; k < static_cast<int>(m_kept.size()); ++k) {
            if (m_kept[k] <= m_searchStart)
                continue;
            // The first entry after the search start is R if it is higher than its predecessor.
            // Otherwise R is the predecessor, or the entry before that when it is at least as
            // high, since thinned extrema need not alternate between peaks and troughs.
            int chosen = k;
            if (sample(m_kept[k]) <= sample(m_kept[k - 1]))
                chosen = (k >= 2 && sample(m_kept[k - 2]) >= sample(m_kept[k - 1])) ? k - 2 : k - 1;
            r = m_kept[chosen];
            return chosen;
        }
        return 1;
    }

    int findQ(int rIndex, int r) const {
        const int q = keptAt(rIndex - 1, r);
        const int before = keptAt(rIndex - 2, -1);
        // A Q of 1000 at 290 moves to an entry of 990 at 275: 10 lower and 15 samples away. The -1
        // marks a missing entry; findS mirrors this rule after R.
        if (before >= 0 && sample(q) - sample(before) > 5 && q - before < 20)
            return before;
        return q;
    }

    int findS(int rIndex, int r) const {
        const int s = keptAt(rIndex + 1, r);
        const int after = keptAt(rIndex + 2, -1);
        if (after >= 0 && sample(s) - sample(after) > 5 && after - s < 20)
            return after;
        return s;
    }

    void findPAndT(BeatPoints& points) const {
        int wide = 0, early = 0;
        for (int position : m_kept) {
            wide += position >= 101 && position <= 599;
            early += position >= 101 && position <= 299;
        }
        // Many extrema in these ranges move the lower limit of the P search from 100 to 135, so
        // that early entries are passed over.
        const int pStart = (wide >= 14 || early >= 5) ? 135 : 100;
        int pBest = 0, tBest = 0;
        for (int position : m_kept) {
            const int value = sample(position);
            if (position > pStart && position < 250 && value > pBest) {
                pBest = value;
                points.p = position;
            }
            if (position >= 401 && position <= 599 && value > tBest) {
                tBest = value;
                points.t = position;
            }
        }
    }

    const int* m_v;
    std::vector<int> m_kept;
    int m_searchStart;
};

// Everything the three routines report about one window.
struct BeatAnalysis {
    BeatPoints points;
    double qrs = 0, pq = 0, qt = 0;
    double pToR = 0, tToR = 0;
};

BeatAnalysis analyseBeat(const int* window, int searchStart, Variant variant) {
    const WindowScan scan(window, variant);
    const PointFinder finder(window, keptExtrema(scan, searchStart), searchStart);
    BeatAnalysis a;
    a.points = finder.find(scan.isoline());
    const BeatPoints& pt = a.points;
    // One sample counts as 0.001. The absolute values are needed because the points are found
    // separately and need not be in order.
    a.qrs = std::abs(pt.s - pt.q) * 0.001;
    a.pq = std::abs(pt.q - pt.p) * 0.001;
    a.qt = std::abs(pt.t - pt.q) * 0.001;
    const double rHeight = finder.sample(pt.r) - pt.isoline;
    // Heights are measured from the baseline: with R at 2000, P at 1300 and a baseline of 1200,
    // pToR is 100 / 800 = 0.125. An R on the baseline leaves both ratios at 0.
    if (rHeight != 0) {
        a.pToR = (finder.sample(pt.p) - pt.isoline) / rHeight;
        a.tToR = (finder.sample(pt.t) - pt.isoline) / rHeight;
    }
    return a;
}

void writePoints(const BeatAnalysis& a, int& p, int& q, int& r, int& s, int& t, double& qrs, double& pq,
                 double& qt) {
    p = a.points.p;
    q = a.points.q;
    r = a.points.r;
    s = a.points.s;
    t = a.points.t;
    qrs = a.qrs;
    pq = a.pq;
    qt = a.qt;
}

void writeIndices(const BeatAnalysis& a, int& p, int& q, int& r, int& s, int& t, double& qrs, double& pq,
                  double& qt, double& pToR, double& constant, double& tToR) {
    writePoints(a, p, q, r, s, t, qrs, pq, qt);
    pToR = a.pToR;
    constant = 1.0;
    tToR = a.tToR;
}

} // namespace

void ComputeTolvarIndices(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs, double& pq,
                          double& qt, double& pToR, double& constant, double& tToR) {
    if (window == nullptr)
        return;
    writeIndices(analyseBeat(window, kTolvarSearchStart, Variant::Standard), p, q, r, s, t, qrs, pq, qt, pToR,
                 constant, tToR);
}

void ComputeTolvarIndicesAt(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs,
                            double& pq, double& qt, double& pToR, double& constant, double& tToR) {
    if (window == nullptr)
        return;
    // r is both input and output: it is read as the search start, and the finished analysis
    // overwrites it afterwards.
    writeIndices(analyseBeat(window, r, Variant::SearchFromCaller), p, q, r, s, t, qrs, pq, qt, pToR,
                 constant, tToR);
}

void ComputeTolvarIntervals(const int* window, int& p, int& q, int& r, int& s, int& t, double& qrs,
                            double& pq, double& qt, double& isoline) {
    if (window == nullptr)
        return;
    const BeatAnalysis a = analyseBeat(window, kTolvarSearchStart, Variant::Standard);
    writePoints(a, p, q, r, s, t, qrs, pq, qt);
    isoline = a.points.isoline;
}
