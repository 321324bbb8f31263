// What the index table reads from a norm range: the colour slot of a value
// (critically low, low, normal, high, critically high) and the texts of the
// value and of the range.
#pragma once

#include "app/charts/KVRChartTableCell.h"

#include <QString>
#include <optional>

namespace table_range {

// The five colour slots, in the order the table's range colours are given.
enum Slot : int { CriticallyLow = 0, Low = 1, Normal = 2, High = 3, CriticallyHigh = 4 };

inline bool isSet(float limit) {
    return limit != TABLE_UNSET_VALUE;
}
bool hasNoLimits(const CKVRChartTableRange& range);

// The slot of `value`, the direction flag applied (low and high sides
// swapped); none when no rule of the range applies. The rules run in order
// and the last that applies wins.
std::optional<Slot> SlotOf(const CKVRChartTableRange& range, float value);

// The value in the range's number format; a format that does not take one
// floating value gives the formatter's marked text.
QString FormatValue(const CKVRChartTableRange& range, double value);

// "-" for a range without limits, otherwise "[low-high]" of the two normal
// limits in the range's number format, the smaller first.
QString RangeText(const CKVRChartTableRange& range);

} // namespace table_range
