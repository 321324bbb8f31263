/*
 * Maps a count to one of two fixed colour sets; NaN fails both comparisons and gives red.
 */
#include "app/charts/SpectrumIndexColors.h"

IndexColors SpectrumIndexColors(float nn50) {
    if (nn50 >= 46.0f && nn50 <= 100.0f)
        return {Gdiplus::Color(98, 194, 161), Gdiplus::Color(169, 219, 199), Gdiplus::Color(0, 123, 68)};
    return {Gdiplus::Color(246, 125, 111), Gdiplus::Color(254, 199, 175), Gdiplus::Color(236, 58, 62)};
}
