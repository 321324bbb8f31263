/*
 * Reuses the dosha chart for the elements alone: level indices become element shares, which
 * overwrite the leading entries of the dosha share array before the base class shows or draws it.
 */
#include "app/charts/KVRChart5Elements.h"

#include "KVRSDK/StringIds.h"

#include <algorithm>

namespace {

constexpr float kElementPositionScale = 0.6f;
constexpr UINT kElementInfoPicture = 662;

// Takes the shares by value, so the caller's array is untouched; entries after the elements pass
// through unchanged.
DoshaShares withElements(DoshaShares shares, const ElementShares& elements) {
    std::copy(elements.begin(), elements.end(), shares.begin());
    return shares;
}

} // namespace

CKVRChart5Elements::CKVRChart5Elements()
    : CKVRChartDoshas(Look{{kSpace, kElementCount, kElementPositionScale},
                           Look::Lines::CentredCircle,
                           kElementInfoPicture,
                           IDS_5ELEM_INFO,
                           false}) {}

void CKVRChart5Elements::SetElementValues(int /*unused*/, const float levels[kLevelIndexCount]) {
    // Starting from the current shares keeps the entries after the elements as they were.
    ShowShares(withElements(shares(), DeriveElementShares(levels)));
}

void CKVRChart5Elements::DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF box, const std::vector<int>* rr,
                                    const int* /*sums*/) {
    const std::array<float, kLevelIndexCount> levels = LevelIndicesOf(rr);
    // The report is static and has no window state to start from, so the remaining shares begin at
    // zero.
    const DoshaShares shares = withElements(DoshaShares{}, DeriveElementShares(levels.data()));
    DrawDiagram(g, box, shares.data(), 0);
}
