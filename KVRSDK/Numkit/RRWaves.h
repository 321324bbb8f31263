// The waves of an RR series, each running from one low point to the next:
// their lengths in beats and their values as fractions of the wave's sum.
#pragma once

#include <cstdint>
#include <vector>

// Appends the number of beats of every wave (the last, unfinished one too);
// equal neighbours neither lengthen nor split a wave. Values are compared as
// unsigned. Nothing happens when an argument is null.
void CountWaveLengths(const std::vector<int>* rr, std::vector<uint16_t>* lengths);

// Appends one profile per wave: its values (the series' first value opens the
// first wave without entering it) divided by their sum. Equal neighbours are
// skipped. Nothing happens when an argument is null.
void SplitWaveProfiles(const std::vector<int>* rr, std::vector<std::vector<float>>* profiles);
