// Time-stamp names, ages, the reference curve, biological ages and rounding.
#include "KVRSDK/PatientAge.h"
#include "KVRSDK/Numkit/Rounding.h"
#include "KVRSDK/RecordTimeStamp.h"

#include "KVRSDK/KVRKeyFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

COleDateTime Day(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

TEST(RecordTimeStampTest, ParsesTheSixFields) {
    // The order is day, month, year, hour, minute, second, and text after the 14 digits is
    // ignored.
    const COleDateTime stamp = ParseRecordTimeStamp(Q("01022020103005.dat"));
    ASSERT_EQ(stamp.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(stamp, COleDateTime(2020, 2, 1, 10, 30, 5));

    // Too short a name gives a valid date of value 0, not an invalid one, so callers cannot detect
    // it by the status.
    const COleDateTime zero = ParseRecordTimeStamp(Q("0102202010300"));
    EXPECT_EQ(zero.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(zero.m_dt, 0.0) << "13 characters give the zero date";

    // Day 32, month 13, 29 February in a common year and hour 25.
    for (const char* impossible : {"32012020103000", "01132020103000", "29022021000000", "01022020250000"})
        EXPECT_EQ(ParseRecordTimeStamp(Q(impossible)).GetStatus(), COleDateTime::invalid) << impossible;
}

TEST(AgeTest, FullYearsBetweenTwoDates) {
    // A year counts from midnight of the birthday on. A birth after the second date, or an invalid
    // birth date, gives 0 and never a negative age.
    const std::tuple<COleDateTime, COleDateTime, int> cases[] = {
        {Day(1970, 3, 15), Day(2020, 3, 14), 49},
        {Day(1970, 3, 15), Day(2020, 3, 15), 50},
        {Day(1970, 3, 15), COleDateTime(2020, 3, 15, 0, 0, 1), 50},
        {Day(1970, 3, 15), Day(1970, 3, 15), 0},
        {Day(1970, 3, 15), Day(1960, 1, 1), 0},
        {COleDateTime(1970, 13, 1, 0, 0, 0), Day(2020, 1, 1), 0}};
    for (const auto& [birth, at, years] : cases)
        EXPECT_EQ(GetAgeInYears(birth, at), years) << birth.m_dt << " " << at.m_dt;
}

TEST(AgeTest, PatientAgeAtTheRecordTime) {
    kvrtest::TempDir dir;
    const QString folder = QString::fromStdString(dir.file("00000001"));
    dir.write("00000001/x", "");
    const QString profile = folder + Q("/patient.profile");
    const QString record = folder + Q("/01022020103000.dat");
    CKVRKeyFile file;

    // Has to run before the loop below writes the first birth date into the profile.
    EXPECT_EQ(GetPatientAgeForRecord(record), 0) << "no profile";
    // The record dates from 1 February 2020, before the birthday in March, hence 49 and not 50. A
    // birth in 1900 would give 120 but is capped at 99. Incomplete, unreadable or later birth
    // dates give 0.
    const std::pair<const char*, int> births[] = {
        {"15.03.1970", 49}, {"1970", 0}, {"15.03.2021", 0}, {"01.01.1900", 99}, {"xx.yy.zzzz", 0}};
    for (const auto& [birth, age] : births) {
        ASSERT_TRUE(file.WriteKey(Q("BDate"), Q(birth), profile, CKVRKeyFile::kScrambledMarker));
        EXPECT_EQ(GetPatientAgeForRecord(record), age) << birth;
    }
    EXPECT_EQ(GetPatientAgeForRecord(folder + Q("/notastamp.dat")), 0);
    EXPECT_EQ(GetPatientAgeForRecord(folder + Q("/01022020103000")), 0) << "no extension";

    // Names shorter than a time stamp are read field by field: missing time
    // fields read as 0, a missing day or month makes the time invalid.
    const std::tuple<const char*, const char*, int> shortNames[] = {{"15.03.1970", "/0102202010.dat", 49},
                                                                    {"01.01.1800", "/notastamp.dat", 0},
                                                                    {"01.01.1800", "/x.dat", 0}};
    for (const auto& [birth, name, age] : shortNames) {
        ASSERT_TRUE(file.WriteKey(Q("BDate"), Q(birth), profile, CKVRKeyFile::kScrambledMarker));
        EXPECT_EQ(GetPatientAgeForRecord(folder + Q(name)), age) << birth << " " << name;
    }
}

TEST(AgeTest, ReferenceCurve) {
    // Ages below 0 take the value of age 0, and ages above 99 that of age 99.
    const std::pair<int, float> cases[] = {{-5, 0.0f},  {0, 0.0f},   {1, 19.4f},
                                           {37, 70.0f}, {99, 15.0f}, {150, 15.0f}};
    for (const auto& [age, level] : cases)
        EXPECT_FLOAT_EQ(GetAgeReferenceValue(age), level) << age;
}

TEST(AgeTest, BiologicalAge) {
    // A level equal to the reference value returns the real age: 70 at age 37 gives 37. Higher
    // levels make the result younger, lower ones older. Age 18 comes back unchanged at either
    // level, and a negative level counts as 0, so both give 30 at age 21.
    const std::tuple<int, float, int> cases[] = {{18, 0.0f, 18},   {18, 100.0f, 18}, {50, 60.0f, 44},
                                                 {30, 50.0f, 33},  {120, 40.0f, 81}, {21, 0.0f, 30},
                                                 {21, -50.0f, 30}, {37, 70.0f, 37},  {37, 500.0f, 29}};
    for (const auto& [age, level, bio] : cases)
        EXPECT_EQ(ComputeBiologicalAge(age, level), bio) << age << " " << level;
    // NaN must be caught before the calculation, since it fails each ordinary range comparison.
    EXPECT_EQ(ComputeBiologicalAge(40, std::nanf("")), ComputeBiologicalAge(40, 0.0f));
}

TEST(RoundingTest, HalvesRoundUp) {
    // Halves go towards plus infinity, also below zero: -2.5 gives -2, where std::lround would
    // give -3.
    const std::pair<double, int> cases[] = {{0.5, 1}, {-0.5, 0}, {1.49, 1}, {2.5, 3}, {-2.5, -2}, {-2.6, -3}};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(RoundHalfUp(x), rounded) << x;
}

} // namespace
