// The wave-ring picture of an RR series: the series is smoothed, cut into
// waves from low point to low point, and the waves whose length recurs are
// plotted point by point as rings around the centre, coloured by length.
#pragma once

#include <cstdint>
#include <vector>

// One wave that takes part in the picture: its number of points (3..14) and
// the absolute steps between its neighbouring points.
struct RingWave {
    int length = 0;
    std::vector<double> steps;
};

// What the analysis of a series gives: the dominant swing (40..180 ms) and
// the waves to draw.
struct WaveRingAnalysis {
    double swing = 40;
    std::vector<RingWave> waves;
};

WaveRingAnalysis AnalyseWaveRings(const int* rr, int n);

// The 1024 colours from red to blue (COLORREF) that colour the rings.
const std::vector<uint32_t>& WaveRingPalette();

// The drawing state kept from one call to the next.
struct WaveRingPlot {
    bool started = false;
    WaveRingAnalysis analysis;
    int size = 0;            // side of the square the drawing area sits centred in
    std::vector<int> angles; // degrees of the current wave's points
    int wave = 0;
    int point = 0;
    int radius = 1;
    int pass = 1;
};

// Draws the next point of the rings into pixels (width x height COLORREF
// values, row by row) and returns 1 while points remain, 0 once ten passes
// over the rings are complete. The first call, and every call with restart
// set, analyses rr[0..n-1] anew into plot; 0 is returned at once for an empty
// series, no recurring wave or a missing target.
int DrawWaveRings(WaveRingPlot& plot, uint32_t* pixels, int width, int height, bool restart, const int* rr,
                  int n);
