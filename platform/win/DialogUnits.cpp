/*
 * Scales each edge of a rectangle by itself, across by 6/4 and down by 13/8.
 */
#include "platform/win/DialogUnits.h"

#include <cmath>

namespace {
int Scale(int units, int base, int divisor) {
    // Halves round away from zero: 3 units across are 4.5 and become 5, -3 become -5.
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}
} // namespace

BOOL MapDialogRect(RECT* rect) {
    if (!rect)
        return FALSE;
    rect->left = Scale(rect->left, kDialogBaseUnitX, 4);
    rect->right = Scale(rect->right, kDialogBaseUnitX, 4);
    rect->top = Scale(rect->top, kDialogBaseUnitY, 8);
    rect->bottom = Scale(rect->bottom, kDialogBaseUnitY, 8);
    return TRUE;
}
