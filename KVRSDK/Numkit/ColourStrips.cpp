/*
 * Turns RR intervals into a strip of falling positions with a colour for each. The intervals are
 * counted into a histogram, the run of bins around its mode is sorted by count, and each count
 * takes a proportional stretch of the strip. Larger counts reach further into a window of the
 * palette, whose place depends on the length of the run; the stretches between are filled in steps
 * of 1.
 */
#include "KVRSDK/Numkit/ColourStrips.h"

#include "KVRSDK/Numkit/Clamp.h"
#include "KVRSDK/Numkit/ColourPalettes.h"
#include "KVRSDK/Numkit/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTopPosition = 70.5;
constexpr int kRowLimit = 29;
constexpr int kRunLimit = 34;

// First palette entry and upper bound of the colour range for a run length.
struct PaletteRow {
    int first;
    int upper;
};

// Longer runs start lower in the palette. With upper at most 1023, the 256 further entries that
// the writer allows end at 1279 at the latest, so the palette must hold 1280 colours.
PaletteRow paletteRow(int runLength) {
    if (runLength <= 3)
        return {768, 1023};
    if (runLength == 4)
        return {576, 1023};
    if (runLength == 5)
        return {384, 895};
    if (runLength == 6)
        return {192, 767};
    return {0, 767};
}

// The counts of the occupied run of bins around the first fullest bin; the
// run's ends may lie on empty bins or just outside the histogram.
std::vector<double> modalRun(const StripHistogram& bins, StripRunLimit limit) {
    const int mode = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    int left = mode;
    while (left >= 0 && bins[left] != 0)
        --left;
    int right = mode;
    while (right < kStripBins && bins[right] != 0)
        ++right;
    // Both scans stop one past the run, and here the ends step back onto occupied bins. With the
    // mode in bin 0 they stay: counts 4, 2, 0 give the run 0, 4, 2, 0. An empty histogram gives a
    // single 0.
    if (mode != 0) {
        ++left;
        --right;
    }
    int length = (mode - left) + (right - mode) + 1;
    if (limit == StripRunLimit::RunLimited)
        ClampInt(&length, kRunLimit, 0);
    std::vector<double> counts(length, 0.0);
    for (int i = 0; i < length; ++i)
        if (left + i >= 0 && left + i < kStripBins)
            counts[i] = bins[left + i];
    return counts;
}

// Collects the pairs of one strip, at most 100.
class StripWriter {
public:
    StripWriter(const std::vector<uint32_t>& palette, PaletteRow row, double* positions, uint32_t* colours)
        : m_palette(palette), m_row(row), m_positions(positions), m_colours(colours) {}

    bool full() const { return m_count >= kStripMaxPairs; }
    int count() const { return m_count; }

    // Stores (position, window entry index); false once the strip is full.
    bool store(double position, int index) {
        if (full())
            return false;
        const int windowSize = m_row.upper + 256 - m_row.first + 1;
        m_positions[m_count] = position;
        m_colours[m_count] = m_palette[m_row.first + std::clamp(index, 0, windowSize - 1)];
        ++m_count;
        return true;
    }

private:
    const std::vector<uint32_t>& m_palette;
    PaletteRow m_row;
    double* m_positions;
    uint32_t* m_colours;
    int m_count = 0;
};

// Counts up to 5 get index 0 and counts from 191 the full range; with a range of 255, a count of
// 67 gives 255 * 62 / 186 = 85.
int colourIndex(double count, int range) {
    return std::clamp(RoundHalfUp(range * (count - 5) / 186), 0, range);
}

} // namespace

StripHistogram CountStripHistogram(const std::vector<int>& rr, bool countFineAgain) {
    StripHistogram bins{};
    for (int value : rr) {
        // As unsigned, a negative interval becomes huge and fails the range tests.
        const uint32_t r = static_cast<uint32_t>(value);
        if (r >= 300 && r < 1700)
            ++bins[(r - 300) / 40];
        // The fine bins of 8 share the array with the coarse bins of 40, so an interval can count
        // twice: 400 goes into bins 2 and 15.
        if (countFineAgain && r >= 280 && r < 560)
            ++bins[(r - 280) / 8];
    }
    return bins;
}

int BuildColourStrip(const StripHistogram& bins, const std::vector<uint32_t>& palette, StripRunLimit limit,
                     double* positions, uint32_t* colours) {
    std::vector<double> counts = modalRun(bins, limit);
    // Only the sizes of the counts matter from here on, not where their bins lay; the largest
    // comes last, just before the tail.
    std::sort(counts.begin(), counts.end());
    double total = 0;
    for (double c : counts)
        total += c;
    const int length = static_cast<int>(counts.size());
    const PaletteRow row =
        paletteRow(limit == StripRunLimit::RowLimited ? std::min(length, kRowLimit) : length);
    const int range = row.upper - row.first;
    StripWriter strip(palette, row, positions, colours);

    double boundary = kTopPosition;
    double previous = kTopPosition;
    double rest = total;
    int previousIndex = 0;
    for (int i = 0; i < length && !strip.full(); ++i) {
        const int index = colourIndex(counts[i], range);
        if (i > 0) {
            // The stretch between the two boundaries moves from the previous
            // colour towards this one.
            const double step = (index - previousIndex - 1) / std::floor(previous - boundary);
            // x ends one short of the new index: from 70.5 to 58.75 it takes 11 steps. Boundaries
            // less than 1 apart make the floor 0, but then the loop has no pass and step is not
            // used.
            double x = previousIndex;
            for (double p = previous - 1; p >= boundary; p -= 1) {
                x = std::clamp(x + step, 0.0, 1023.0);
                if (!strip.store(p, RoundHalfUp(x)))
                    return strip.count();
            }
        }
        if (!strip.store(boundary, index))
            return strip.count();
        previous = boundary;
        rest -= counts[i];
        // Counts of 10, 20 and 30 put the boundaries at 58.75, 35.25 and 0.
        boundary = total > 0 ? kTopPosition * rest / total : 0;
        previousIndex = index;
    }
    // The tail after the largest count climbs 254 entries further.
    double x = previousIndex;
    // Once all counts are placed, boundary is 0: from 35.25 there are 35 positions, each adding
    // 254 / 35. An empty histogram yields 71 pairs, one at 70.5 and 70 here.
    for (double p = previous - 1; p >= 0 && !strip.full(); p -= 1) {
        x += 254 / std::floor(previous - boundary);
        strip.store(p, RoundHalfUp(x));
    }
    return strip.count();
}

namespace {

void stripOverGradient(const std::vector<int>& rr, const uint32_t* stopColours, int stopCount,
                       double* positions, uint32_t* colours, int32_t* pairCount, const float* stopPositions,
                       bool checked) {
    if (positions == nullptr || colours == nullptr || pairCount == nullptr)
        return;
    const std::vector<uint32_t> palette = GradientPalette(stopColours, stopCount, stopPositions);
    if (palette.empty())
        return;
    // The checked form leaves out the fine bins and limits the length of the run instead.
    const StripHistogram bins = CountStripHistogram(rr, !checked);
    *pairCount = BuildColourStrip(
        bins, palette, checked ? StripRunLimit::RunLimited : StripRunLimit::RowLimited, positions, colours);
}

} // namespace

void ComputeColorStrip(const std::vector<int>& rr, const uint32_t* stopColours, int stopCount,
                       double* positions, uint32_t* colours, int32_t* pairCount, const float* stopPositions) {
    stripOverGradient(rr, stopColours, stopCount, positions, colours, pairCount, stopPositions, false);
}

void ComputeColorStripChecked(const std::vector<int>& rr, const uint32_t* stopColours, int stopCount,
                              double* positions, uint32_t* colours, int32_t* pairCount,
                              const float* stopPositions) {
    // An empty series leaves the outputs untouched here, while ComputeColorStrip goes on to write
    // the strip of an empty histogram.
    if (rr.empty())
        return;
    stripOverGradient(rr, stopColours, stopCount, positions, colours, pairCount, stopPositions, true);
}
