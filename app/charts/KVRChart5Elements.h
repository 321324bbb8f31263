// CKVRChart5Elements: the dosha chart's five elements alone, from the level
// indices, on a smaller centred circle. No page creates it.
#pragma once

#include "app/charts/KVRChartDoshas.h"

class CKVRChart5Elements : public CKVRChartDoshas {
public:
    CKVRChart5Elements();

    // The five element shares from the level indices; the first argument is
    // not read. Level indices adding up to 0 give shares of 0.
    void SetElementValues(int unused, const float levels[kLevelIndexCount]);

    // The full diagram with the element shares of the intervals, the doshas
    // at 0 and no advice text; the sums are not read.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF box, const std::vector<int>* rr,
                           const int sums[3]);
};
