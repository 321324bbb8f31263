/*
 * Sets up the inherited dosha chart to draw only members from kVata on, joined by the triangle,
 * with its own information picture and text.
 */
#include "app/charts/KVRChartDoshas2019.h"

#include "KVRSDK/StringIds.h"

namespace {

constexpr UINT kDoshaInfoPicture = 661;

} // namespace

CKVRChartDoshas2019::CKVRChartDoshas2019()
    : CKVRChartDoshas(Look{{kVata, kDoshaMemberCount, 1.0f},
                           Look::Lines::Triangle,
                           kDoshaInfoPicture,
                           IDS_DOSHAS2019_INFO,
                           true}) {}
