/*
 * Draws the recurring waves of an RR series as concentric rings, one pixel per call.
 * AnalyseWaveRings derives a typical swing, smooths the series with it, cuts it into waves from
 * trough to trough and keeps those whose length recurs. DrawWaveRings runs that analysis on a
 * start or restart and then steps through points, waves, radii and passes held in WaveRingPlot.
 * The caller keeps the plot between calls and repeats the call while it returns 1.
 */
#include "KVRSDK/Numkit/WaveRings.h"

#include "KVRSDK/Numkit/ColourPalettes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kSwingBins = 2000;
constexpr int kLengthTable = 50;
constexpr int kMaxRingLength = 14;
constexpr int kPasses = 10;

// The fullest bin of the window swings at one bin width, times the width.
double typicalSwing(const int* rr, int n, int width) {
    std::vector<int> bins(kSwingBins, 0);
    // Needs n of at least 63. For n = 74 there are 2 windows, starting at 3 and 14, and the second
    // ends exactly on the last value, 73.
    const int windows = (n - 63) / 11 + 1;
    for (int w = 0; w < windows; ++w) {
        const int* start = rr + 3 + 11 * w;
        const auto [low, high] = std::minmax_element(start, start + 60);
        const int bin = (*high - *low) / width;
        if (bin < kSwingBins)
            ++bins[bin];
    }
    // On a tie the smallest swing wins, since max_element returns the first maximum. The result is
    // the lower edge of the bin: a swing of 95 at width 20 falls into bin 4 and counts as 80.
    return static_cast<double>(std::max_element(bins.begin(), bins.end()) - bins.begin()) * width;
}

double dominantSwing(const int* rr, int n) {
    double swing = 0;
    if (n > 62) {
        double smallest = 0, largest = 0;
        // Trying 30 bin widths and taking the middle of the extremes makes the result depend less
        // on where the bin edges fall.
        for (int width = 11; width <= 40; ++width) {
            const double s = typicalSwing(rr, n, width);
            smallest = width == 11 ? s : std::min(smallest, s);
            largest = width == 11 ? s : std::max(largest, s);
        }
        swing = (smallest + largest) / 2;
    }
    // Later formulas rely on these limits, which keep their factors between 0 and 1. A series too
    // short for a window gets 40.
    return std::clamp(swing, 40.0, 180.0);
}

// The series smoothed twice with the factor the swing gives, with equal
// neighbours collapsed.
std::vector<double> smoothedSeries(const int* rr, int n, double swing) {
    // Swing 40 gives 1, which leaves the values unsmoothed; swing 180 gives 0.5, the strongest
    // smoothing.
    const double alpha = (160 - 0.5 * swing) / 140;
    std::vector<double> series;
    double g = rr[0];
    double e = g;
    for (int m = 0; m < n; ++m) {
        if (m > 0)
            g = alpha * rr[m] + (1 - alpha) * g;
        e = m < 2 ? g : alpha * g + (1 - alpha) * e;
        // Without this a flat top or bottom would give a zero difference, and turningPoints would
        // miss it. Positions from here on count the collapsed series, not beats.
        if (series.empty() || series.back() != e)
            series.push_back(e);
    }
    return series;
}

std::vector<int> turningPoints(const std::vector<double>& series) {
    std::vector<int> points;
    for (std::size_t t = 1; t + 1 < series.size(); ++t)
        if ((series[t + 1] - series[t]) * (series[t] - series[t - 1]) < 0)
            points.push_back(static_cast<int>(t));
    return points;
}

std::vector<RingWave> waves(const std::vector<double>& series, const std::vector<int>& points) {
    std::vector<RingWave> all;
    if (points.empty())
        return all;
    // Picks the first trough: if the series falls to its first turning point, that is one,
    // otherwise the next is. Steps of 2 then go from trough to trough.
    const std::size_t first = series[0] > series[points[0]] ? 0 : 1;
    for (std::size_t k = first; k + 2 < points.size(); k += 2) {
        RingWave wave;
        // Both troughs count, so a wave has one step fewer than its length, and the shortest
        // possible length is 3.
        wave.length = points[k + 2] - points[k] + 1;
        for (int h = points[k]; h < points[k + 2]; ++h)
            wave.steps.push_back(std::fabs(series[h + 1] - series[h]));
        all.push_back(std::move(wave));
    }
    return all;
}

std::vector<RingWave> recurringWaves(std::vector<RingWave> all) {
    int occurrences[kLengthTable] = {};
    for (const RingWave& w : all)
        if (w.length < kLengthTable)
            ++occurrences[w.length];
    std::vector<RingWave> kept;
    for (RingWave& w : all) {
        // Recurrence is judged by the full length, before long waves are cut to 14 points below.
        if (w.length >= kLengthTable || occurrences[w.length] < 2)
            continue;
        if (w.length > kMaxRingLength) {
            w.length = kMaxRingLength;
            w.steps.resize(kMaxRingLength - 1);
        }
        kept.push_back(std::move(w));
    }
    return kept;
}

// Angles of a wave's points: each step flattened towards the mean step as
// far as the swing says, then turned into its share of the full circle.
std::vector<int> waveAngles(const RingWave& wave, double swing) {
    double total = 0;
    for (double d : wave.steps)
        total += d;
    const double mean = total / static_cast<double>(wave.steps.size());
    std::vector<int> angles(wave.steps.size(), 270);
    for (std::size_t h = 1; h < wave.steps.size(); ++h) {
        // The flattened steps still add up to total, so the shares fill exactly one circle. At
        // swing 110 the factor is 0.5: steps 2 and 6 have mean 4, the first becomes 3 and takes
        // 135 degrees, and the angle moves from 270 to 135.
        const double step = wave.steps[h - 1] + (mean - wave.steps[h - 1]) * (180 - swing) / 140;
        const double share = total > 0 ? step * 360 / total : 0;
        // Adding 360 keeps the remainder from going negative.
        angles[h] = static_cast<int>(angles[h - 1] + 360 - share) % 360;
    }
    return angles;
}

void plotPoint(const WaveRingPlot& plot, uint32_t* pixels, int width, int height) {
    const RingWave& wave = plot.analysis.waves[plot.wave];
    const double theta = plot.angles[plot.point] * 3.1415926536 / 180;
    const int half = plot.size / 2;
    const int x = static_cast<int>(plot.radius * std::sin(theta) + half);
    const int y = static_cast<int>(plot.radius * std::cos(theta) + half);
    // The rings are laid out in a square and the picture is its centred cutout: 100 x 60 gives
    // size 100 and top 20, and points outside are skipped.
    const int left = (plot.size - width) / 2;
    const int top = (plot.size - height) / 2;
    if (x >= left && x < left + width && y >= top && y < top + height)
        pixels[static_cast<std::size_t>(y - top) * width + (x - left)] =
            WaveRingPalette()[93 * (wave.length - 3)];
}

// Each finished wave moves on to the next one and to a larger radius; once the radius passes half
// the size it returns to 1 and a new pass begins.
void advance(WaveRingPlot& plot) {
    if (++plot.point < static_cast<int>(plot.angles.size()))
        return;
    plot.point = 0;
    plot.wave = (plot.wave + 1) % static_cast<int>(plot.analysis.waves.size());
    if (++plot.radius > plot.size / 2) {
        plot.radius = 1;
        ++plot.pass;
    }
}

bool start(WaveRingPlot& plot, int width, int height, const int* rr, int n) {
    plot = WaveRingPlot{};
    if (rr == nullptr || n <= 0)
        return false;
    plot.analysis = AnalyseWaveRings(rr, n);
    plot.size = 2 * ((std::max(width, height) + 1) / 2);
    // Set even when no waves were found, so later calls do not repeat the analysis.
    plot.started = true;
    return !plot.analysis.waves.empty();
}

} // namespace

WaveRingAnalysis AnalyseWaveRings(const int* rr, int n) {
    WaveRingAnalysis analysis;
    if (rr == nullptr || n <= 0)
        return analysis;
    analysis.swing = dominantSwing(rr, n);
    const std::vector<double> series = smoothedSeries(rr, n, analysis.swing);
    analysis.waves = recurringWaves(waves(series, turningPoints(series)));
    return analysis;
}

const std::vector<uint32_t>& WaveRingPalette() {
    static const std::vector<uint32_t> palette = [] {
        std::vector<uint32_t> colours(1024);
        for (uint32_t k = 0; k < 256; ++k) {
            // Each block of 256 begins with the colour that ends the one before, so the ramp has
            // no jumps.
            colours[k] = MakeColorRef(255, k, 0);
            colours[256 + k] = MakeColorRef(255 - k, 255, 0);
            colours[512 + k] = MakeColorRef(0, 255, k);
            colours[768 + k] = MakeColorRef(0, 255 - k, 255);
        }
        return colours;
    }();
    return palette;
}

int DrawWaveRings(WaveRingPlot& plot, uint32_t* pixels, int width, int height, bool restart, const int* rr,
                  int n) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return 0;
    if ((restart || !plot.started) && !start(plot, width, height, rr, n))
        return 0;
    if (plot.analysis.waves.empty() || plot.pass > kPasses)
        return 0;
    // Angles are computed once per wave, at its first point, and reused until advance returns
    // point to 0.
    if (plot.point == 0)
        plot.angles = waveAngles(plot.analysis.waves[plot.wave], plot.analysis.swing);
    plotPoint(plot, pixels, width, height);
    advance(plot);
    return plot.pass > kPasses ? 0 : 1;
}
