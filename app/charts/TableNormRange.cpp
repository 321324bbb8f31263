/*
 * Sorts a value into one of five slots by four limits, each of which may be unset, and formats
 * values and ranges as text. SlotOf reduces a falling range to the rising case and applies the
 * direction flag last, so the rules are written only once.
 */
#include "app/charts/TableNormRange.h"

#include "platform/format/Format.h"

#include <algorithm>

namespace table_range {

namespace {

// The rules of a rising range written for a value `v`; a falling range runs
// them on the negated value and limits, which reverses every comparison.
std::optional<Slot> risingSlot(float l0, float l1, float l2, float l3, bool set0, bool set1, bool set2,
                               bool set3, float v) {
    std::optional<Slot> slot;
    if (set0 && v < l0)
        slot = CriticallyLow;
    if (set3 && v > l3)
        slot = CriticallyHigh;
    if (set0 && set1 && l0 <= v && v < l1)
        slot = Low;
    if (set3 && set2 && l2 < v && v <= l3)
        slot = High;
    if (set1 && set2 && l1 <= v && v <= l2)
        slot = Normal;
    // Without a critical limit on a side, everything beyond its normal limit is critical; Low and
    // High need both limits of their side.
    if (set1 && !set0 && v < l1)
        slot = CriticallyLow;
    if (set2 && !set3 && v > l2)
        slot = CriticallyHigh;
    return slot;
}

Slot swapped(Slot slot) {
    // Mirrors the slots around Normal: 0 becomes 4, 1 becomes 3 and 2 stays.
    return static_cast<Slot>(CriticallyHigh - slot);
}

} // namespace

bool hasNoLimits(const CKVRChartTableRange& r) {
    return !isSet(r.lowerCritical) && !isSet(r.lowerNormal) && !isSet(r.upperNormal) &&
           !isSet(r.upperCritical);
}

std::optional<Slot> SlotOf(const CKVRChartTableRange& r, float v) {
    // The flags come from the limits as stored, since isSet looks for the exact unset value and
    // negation could hide it.
    const bool set0 = isSet(r.lowerCritical), set1 = isSet(r.lowerNormal);
    const bool set2 = isSet(r.upperNormal), set3 = isSet(r.upperCritical);
    std::optional<Slot> slot;
    // Falling limits 12, 10, 5, 3 with value 11 run as -12, -10, -5, -3 with -11, which gives Low.
    if (r.upperNormal > r.lowerNormal)
        slot = risingSlot(r.lowerCritical, r.lowerNormal, r.upperNormal, r.upperCritical, set0, set1, set2,
                          set3, v);
    else
        slot = risingSlot(-r.lowerCritical, -r.lowerNormal, -r.upperNormal, -r.upperCritical, set0, set1,
                          set2, set3, -v);
    if (slot && r.direction)
        slot = swapped(*slot);
    return slot;
}

QString FormatValue(const CKVRChartTableRange& r, double value) {
    return platform::format::Sprintf(r.format, value);
}

QString RangeText(const CKVRChartTableRange& r) {
    if (hasNoLimits(r))
        return QStringLiteral("-");
    const double low = std::min(r.lowerNormal, r.upperNormal);
    const double high = std::max(r.lowerNormal, r.upperNormal);
    return platform::format::Sprintf(QStringLiteral("[%s-%s]"), FormatValue(r, low), FormatValue(r, high));
}

} // namespace table_range
