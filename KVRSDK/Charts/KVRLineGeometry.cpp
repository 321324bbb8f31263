/*
 * Works out the numbers that LineLayout::point turns into pixel positions: a horizontal step from
 * the counts and a vertical factor from the plot height and value range.
 */
#include "KVRSDK/Charts/KVRLineGeometry.h"

#include <algorithm>

LineLayout MakeLineLayout(const CRect& plot, int count, int markerSize, int slotCount, int minimum,
                          int maximum, int scale) {
    LineLayout layout;
    const float inner = static_cast<float>(plot.Width() - 2 * markerSize);
    layout.left = static_cast<float>(plot.left);
    layout.margin = static_cast<float>(markerSize);
    // Slots count only while they outnumber the values: with 200 pixels inside the margins, 3
    // values in 5 slots stand 50 apart, and without slots 100 apart.
    if (slotCount >= 1 && slotCount - count > 0 && slotCount > 1) {
        layout.step = inner / static_cast<float>(slotCount - 1);
    } else if (count >= 2) {
        layout.step = inner / static_cast<float>(count - 1);
    } else {
        // One value: it stands in the middle of the width inside the margins.
        layout.step = inner / 2;
        layout.margin = static_cast<float>(static_cast<int>(layout.step));
    }
    const int range = std::max(maximum - minimum, 1) * std::max(scale / 10000, 1);
    layout.bottom = static_cast<float>(plot.bottom);
    layout.minimum = static_cast<float>(minimum);
    layout.factor = static_cast<float>(plot.Height()) / static_cast<float>(range);
    return layout;
}
