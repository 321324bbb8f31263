/*
 * Checks the OLE date class, whose value is a day count from 30 December 1899 with the time of day
 * as the fraction. Below zero the fraction still counts forward from midnight, so the raw numbers
 * do not run in time order there, and many cases sit on that border. Tables drive the conversions,
 * the refused parts and the format patterns; single tests cover rounding, comparison, spans, the
 * current time and QDateTime. The tests share no state, so their order does not matter.
 */
#include "platform/datetime/OleDateTime.h"

#include "platform/datetime/DateTimeFormat.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Moment {
    int year, month, day, hour, minute, second;
    double dayCount;
};

class DateRoundTrip : public ::testing::TestWithParam<Moment> {};

// Goes both ways from the same row, so an error in one direction cannot hide behind the matching
// error in the other.
TEST_P(DateRoundTrip, PartsGiveTheDayCountAndBack) {
    const Moment m = GetParam();
    COleDateTime date;
    EXPECT_EQ(date.SetDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(date.m_dt, m.dayCount);

    const COleDateTime back(m.dayCount);
    EXPECT_EQ(back.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(back.GetYear(), m.year);
    EXPECT_EQ(back.GetMonth(), m.month);
    EXPECT_EQ(back.GetDay(), m.day);
    EXPECT_EQ(back.GetHour(), m.hour);
    EXPECT_EQ(back.GetMinute(), m.minute);
    EXPECT_EQ(back.GetSecond(), m.second);
}

// The rows hold the zero date, days around it and both ends of the range. 1 March 1900 is day 61
// because 1 January is day 2 and January and February add 31 + 28 days: 1900 is no leap year.
INSTANTIATE_TEST_SUITE_P(
    KnownDays, DateRoundTrip,
    ::testing::Values(Moment{1899, 12, 30, 0, 0, 0, 0.0}, Moment{1900, 1, 1, 0, 0, 0, 2.0},
                      Moment{1900, 3, 1, 0, 0, 0, 61.0}, Moment{2000, 1, 1, 12, 0, 0, 36526.5},
                      Moment{2020, 2, 29, 18, 0, 0, 43890.75},
                      // Before the zero date the time counts forward from midnight
                      // of the whole day: 29 Dec 1899 06:00 is -1.25.
                      Moment{1899, 12, 29, 6, 0, 0, -1.25}, Moment{1800, 1, 1, 0, 0, 0, -36522.0},
                      Moment{100, 1, 1, 0, 0, 0, -657434.0},
                      Moment{9999, 12, 31, 23, 59, 59, 2958465.0 + 86399.0 / 86400.0}));

struct BadParts {
    int year, month, day, hour, minute, second;
};

class DateOutOfRange : public ::testing::TestWithParam<BadParts> {};

// A failed SetDateTime must also leave the object invalid, so that the getters give -1 and Format
// gives its fixed text instead of an older date.
TEST_P(DateOutOfRange, IsInvalidAndReadsAsMinusOne) {
    const BadParts p = GetParam();
    COleDateTime date;
    EXPECT_EQ(date.SetDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second), COleDateTime::invalid);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(date.GetYear(), -1);
    EXPECT_EQ(date.GetDay(), -1);
    EXPECT_EQ(date.Format("%d.%m.%Y"), "Invalid DateTime");
}

// Each row breaks one rule: a day the month lacks, a leap day in 2019 or 1900, a zero or too large
// day or month, a year outside 100 to 9999, or a time part out of range. Hour 24 and second 60 are
// refused, not carried over.
INSTANTIATE_TEST_SUITE_P(Parts, DateOutOfRange,
                         ::testing::Values(BadParts{2020, 2, 31, 0, 0, 0}, BadParts{2019, 2, 29, 0, 0, 0},
                                           BadParts{1900, 2, 29, 0, 0, 0}, BadParts{2020, 4, 31, 0, 0, 0},
                                           BadParts{2020, 1, 0, 0, 0, 0}, BadParts{2020, 0, 1, 0, 0, 0},
                                           BadParts{2020, 13, 1, 0, 0, 0}, BadParts{99, 12, 31, 0, 0, 0},
                                           BadParts{10000, 1, 1, 0, 0, 0}, BadParts{-5, 1, 1, 0, 0, 0},
                                           BadParts{2020, 1, 1, 24, 0, 0}, BadParts{2020, 1, 1, 0, 60, 0},
                                           BadParts{2020, 1, 1, 0, 0, 60}, BadParts{2020, 1, 1, -1, 0, 0}));

TEST(OleDateTime, DefaultIsTheValidZeroDate) {
    const COleDateTime zero;
    EXPECT_EQ(zero.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(zero.GetYear(), 1899);
    EXPECT_EQ(zero.GetMonth(), 12);
    EXPECT_EQ(zero.GetDay(), 30);
}

// Both counts lie one day past the limits: -657434 is 1 January 100 and 2958465 is 31 December
// 9999.
TEST(OleDateTime, DayCountsOutsideTheYearsHundredToNineThousandAreInvalid) {
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2958466.0).GetYear(), -1);
}

// The value is 0.2 s before the end of 30 December, so rounding gives midnight and the day must
// move on to the 31st with it.
TEST(OleDateTime, PartsAreRoundedToTheNearestSecond) {
    const COleDateTime almostMidnight(1.0 - 0.2 / 86400.0);
    EXPECT_EQ(almostMidnight.GetDay(), 31);
    EXPECT_EQ(almostMidnight.GetHour(), 0);
    EXPECT_EQ(almostMidnight.GetSecond(), 0);
}

// Each count lies a fraction of a second off a whole one, and the expected text shows which day
// the rounding lands on. For -0.99998 the whole day is 0 and the fraction is 86398.27 s, so it
// reads as 23:59:58 on 30 December.
TEST(OleDateTime, RoundingCarriesIntoTheNextDayOnBothSidesOfTheZeroDate) {
    const double fifthOfSecond = 0.2 / 86400.0;
    const struct {
        double dayCount;
        const char* expected;
    } cases[] = {
        {1.0 - fifthOfSecond, "31.12.1899 00:00:00"},
        {2.5 + fifthOfSecond, "01.01.1900 12:00:00"},
        // Negative counts: the fraction counts forward from the whole day.
        {-2.0 - fifthOfSecond, "28.12.1899 00:00:00"},
        {-0.99998, "30.12.1899 23:59:58"},
        {-1.0 - fifthOfSecond, "29.12.1899 00:00:00"},
        {-1.0 - (1.0 - fifthOfSecond), "30.12.1899 00:00:00"}, // the 29th, just before midnight
        {-(1.0 - fifthOfSecond), "31.12.1899 00:00:00"},       // the 30th, just before midnight
        {-1.25 - fifthOfSecond, "29.12.1899 06:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COleDateTime(c.dayCount).Format("%d.%m.%Y %H:%M:%S").toStdString(), c.expected)
            << c.dayCount;
}

// Equality allows for the small errors of a double: 0.4 s apart is equal, 0.6 s is not. An invalid
// date differs from a valid one even when both hold the same day count.
TEST(OleDateTime, ValidDatesLessThanHalfASecondApartAreEqual) {
    const COleDateTime noon(2020, 1, 1, 12, 0, 0);
    const COleDateTime morning(1899, 12, 29, 6, 0, 0); // a negative day count
    const double second = 1.0 / 86400.0;
    EXPECT_EQ(noon, COleDateTime(noon.m_dt + 0.4 * second));
    EXPECT_EQ(noon, COleDateTime(noon.m_dt - 0.4 * second));
    EXPECT_NE(noon, COleDateTime(noon.m_dt + 0.6 * second));
    EXPECT_NE(noon, COleDateTime(2020, 1, 1, 12, 0, 1));
    EXPECT_EQ(morning, COleDateTime(morning.m_dt - 0.4 * second)); // 0.4 s later
    EXPECT_NE(morning, COleDateTime(morning.m_dt - 0.6 * second));
    COleDateTime invalid = noon;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_NE(invalid, noon);
}

// Weekdays run from 1 for Sunday to 7 for Saturday. The 1899 date has the count -1.25, so it also
// checks that a negative fraction does not shift the day. 2020 is a leap year, hence day 366.
TEST(OleDateTime, DayOfWeekAndYear) {
    EXPECT_EQ(COleDateTime(2020, 2, 1, 10, 30, 0).GetDayOfWeek(), 7); // a Saturday
    EXPECT_EQ(COleDateTime(2024, 12, 22, 0, 0, 0).GetDayOfWeek(), 1); // a Sunday
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDayOfWeek(), 6); // a Friday
    EXPECT_EQ(COleDateTime(2020, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
}

// A time alone has day 0, so 18:00 is 18 / 24 = 0.75.
TEST(OleDateTime, SetTimeLiesOnTheZeroDate) {
    COleDateTime time;
    EXPECT_EQ(time.SetTime(18, 0, 0), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(time.m_dt, 0.75);
    EXPECT_EQ(time.SetTime(25, 0, 0), COleDateTime::invalid);
}

// Comparing raw counts would put morning (-1.25) before midnight (-1.0), so the operators must
// first bring both to a true time line.
TEST(OleDateTime, ComparesAndCountsAcrossTheZeroDateInTimeOrder) {
    const COleDateTime midnight(1899, 12, 29, 0, 0, 0); // -1.0
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);  // -1.25
    const COleDateTime zero;
    EXPECT_LT(midnight, morning);
    EXPECT_LT(morning, zero);
    // Plain subtraction would give -0.75, which reads as 18:00 on 30 December; the right count is
    // -1.25, 06:00 on the 29th.
    EXPECT_EQ(zero - COleDateTimeSpan(0, 18, 0, 0), morning);
    EXPECT_EQ(morning + COleDateTimeSpan(0, 18, 0, 0), zero);
    EXPECT_DOUBLE_EQ((zero - morning).GetTotalHours(), 18.0);
}

// The difference is 1 day, 2 h, 30 min and 15 s. Each getter gives its own part and not the total,
// so the hours are 2 and not 26.
TEST(OleDateTime, DifferenceIsASpanWithParts) {
    const COleDateTimeSpan span = COleDateTime(2020, 3, 15, 12, 30, 15) - COleDateTime(2020, 3, 14, 10, 0, 0);
    EXPECT_EQ(span.GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 30);
    EXPECT_EQ(span.GetSeconds(), 15);
    COleDateTime invalid(2020, 2, 31, 0, 0, 0);
    // An invalid operand makes the result invalid, for a difference as well as for a sum.
    EXPECT_EQ((invalid - COleDateTime()).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((invalid + span).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, CurrentTimeIsTheLocalTimeToTheSecond) {
    // Two seconds on either side leave room for the fraction that the whole-second value drops.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const QDateTime after = QDateTime::currentDateTime().addSecs(2);
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_GE(now.ToQDateTime(), before);
    EXPECT_LE(now.ToQDateTime(), after);
}

TEST(OleDateTime, ConvertsToAndFromQDateTime) {
    const QDateTime local(QDate(2021, 7, 4), QTime(9, 8, 7));
    const COleDateTime date = COleDateTime::FromQDateTime(local);
    EXPECT_EQ(date, COleDateTime(2021, 7, 4, 9, 8, 7));
    EXPECT_EQ(date.ToQDateTime(), local);
    // A default QDateTime is itself invalid, and that must carry over instead of turning into the
    // zero date.
    EXPECT_EQ(COleDateTime::FromQDateTime(QDateTime()).GetStatus(), COleDateTime::invalid);
}

struct FormatCase {
    const char* pattern;
    const char* expected;
};

class DateFormat : public ::testing::TestWithParam<FormatCase> {};

// The tests run in the C locale, so names and "%c" are the C library's own.
TEST_P(DateFormat, FormatsWithWindowsForms) {
    // Day, month, hour, minute and second all have one digit, so each pattern shows whether the
    // leading zero is kept.
    const COleDateTime date(2020, 2, 1, 9, 5, 3);
    EXPECT_EQ(date.Format(GetParam().pattern), QString::fromUtf8(GetParam().expected));
}

// The # flag drops leading zeros from numbers and picks the long form of %c and %x, but changes
// nothing for %A and %y here. A lone % at the end stays as it is, and text that is not ASCII
// passes through.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateFormat,
    ::testing::Values(FormatCase{"%d.%m.%Y", "01.02.2020"}, FormatCase{"%#d.%#m.%Y", "1.2.2020"},
                      FormatCase{"%H:%M:%S", "09:05:03"}, FormatCase{"%#H:%#M:%#S", "9:5:3"},
                      FormatCase{"%#c", "Saturday, February 1, 2020 09:05:03"},
                      FormatCase{"%#x", "Saturday, February 1, 2020"},
                      FormatCase{"%c", "Sat Feb  1 09:05:03 2020"},
                      FormatCase{"%A %#A %B %y %#y", "Saturday Saturday February 20 20"},
                      FormatCase{"100%% %", "100% %"}, FormatCase{"", ""}, FormatCase{"Ä %d", "Ä 01"}));

// The locale is passed in, so the result does not depend on the machine's settings. It shapes the
// long date, while the time after it stays 09:05:03 in German too.
TEST(OleDateTime, LongDateFollowsTheUsersLocale) {
    platform::datetime::DateParts parts;
    ASSERT_TRUE(platform::datetime::SplitDate(COleDateTime(2020, 2, 1, 9, 5, 3).m_dt, parts));
    const QLocale german(QLocale::German, QLocale::Germany);
    using platform::datetime::FormatDateParts;
    EXPECT_EQ(FormatDateParts(parts, "%#x", german).toStdString(), "Samstag, 1. Februar 2020");
    EXPECT_EQ(FormatDateParts(parts, "%#c", german).toStdString(), "Samstag, 1. Februar 2020 09:05:03");
    EXPECT_EQ(FormatDateParts(parts, "%#x", QLocale::c()).toStdString(), "Saturday, February 1, 2020");
}

// Null is a third status beside valid and invalid: it formats as empty text, not as "Invalid
// DateTime".
TEST(OleDateTime, NullFormatsAsEmpty) {
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    EXPECT_EQ(date.Format("%d"), "");
}

// Years this early are easy to lose in C library formatting, which counts years from 1900. Year
// 100 prints with its three digits, without padding.
TEST(OleDateTime, FormatsYearsBeforeNineteenHundred) {
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).Format("%d.%m.%Y %H:%M"), "29.12.1899 06:00");
    EXPECT_EQ(COleDateTime(100, 1, 1, 0, 0, 0).Format("%#d.%#m.%Y"), "1.1.100");
}

} // namespace
