// CKVRChartDoshas2019: the dosha chart's three doshas alone, on their
// triangle. No page creates it.
#pragma once

#include "app/charts/KVRChartDoshas.h"

class CKVRChartDoshas2019 : public CKVRChartDoshas {
public:
    CKVRChartDoshas2019();
};
