// The fractal picture of a record: a quadratic Julia set whose constant is
// walked from a score, coloured by escape iteration through a fixed palette.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The 256-colour palette as 0x00RRGGBB; entry 2 takes its red, green and blue
// from the low, second and third byte of keyColour.
std::array<uint32_t, 256> FractalPalette(uint32_t keyColour);

// The Julia constant (real, imaginary) that the parameter walk reaches for a
// score.
struct FractalConstant {
    double real;
    double imaginary;
};
FractalConstant FractalConstantForScore(double score);

// Fills pixels (width x height, row by row, 0x00RRGGBB) with the picture for
// score. A null array or a size below 1 returns at once; a size of 1 maps its
// single column or row to the left or top edge of the plane (-1.5). A stop
// flag, when given, is read before each row: once it is set the rest of the
// picture is left unwritten.
void RenderFractalImage(double score, uint32_t* pixels, int width, int height, uint32_t keyColour,
                        const std::atomic<bool>* stop = nullptr);
