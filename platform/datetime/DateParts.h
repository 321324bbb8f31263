// The arithmetic of the Windows date type: turning a day count since
// 30 December 1899 into calendar parts and back, with its range checks and
// its treatment of negative day counts.
#pragma once

namespace platform::datetime {

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0; // 1 Sunday .. 7 Saturday; filled by SplitDate
    int dayOfYear = 0; // 1 for 1 January; filled by SplitDate
};

// Whether a day count names a moment in the years 100 to 9999.
bool IsInRange(double date);

// The parts of a day count, rounded to the nearest second. False when the
// day count lies outside the years 100 to 9999.
bool SplitDate(double date, DateParts& parts);

// The day count of the parts. False (and `date` untouched) when a part is out
// of range: year outside 100..9999, month outside 1..12, a day that the
// month does not have, hour above 23, minute or second above 59.
bool JoinDate(const DateParts& parts, double& date);

// Negative day counts are not continuous (-1.25 is 06:00 on the day before
// -1.0). These map them to and from a continuous scale for comparisons and
// arithmetic.
double ToLinear(double date);
double FromLinear(double linear);

} // namespace platform::datetime
