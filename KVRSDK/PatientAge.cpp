/*
 * Works out a patient's age from two texts, the birth date in the profile and the time stamp in
 * the record's file name, and weighs an age against the reference curve. GetPatientAgeForRecord
 * passes both dates to GetAgeInYears, whose 0 for unusable dates becomes its own answer. The
 * biological age and the chart's reference value read the same table through ReferencePercent, so
 * they cannot drift apart.
 */
#include "KVRSDK/PatientAge.h"

#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/RecordTimeStamp.h"

#include <algorithm>
#include <cmath>

namespace {

// The reference level in percent for each age 0 to 99.
constexpr double kAgeReference[100] = {
    0.0,  19.4, 23.6, 27.5, 30.9, 34.3, 37.3, 40.1, 42.7, 45.1, 47.3, 49.3, 51.1, 52.6, 54.2, 55.8, 57.0,
    58.2, 59.4, 60.4, 61.4, 62.4, 63.2, 64.0, 64.6, 65.2, 65.8, 66.4, 67.0, 67.4, 67.8, 68.2, 68.6, 69.0,
    69.2, 69.4, 69.8, 70.0, 67.2, 64.6, 62.2, 59.8, 57.6, 55.4, 53.4, 51.6, 49.7, 48.1, 46.3, 44.7, 43.3,
    41.7, 40.3, 39.1, 37.7, 36.5, 35.5, 34.3, 33.3, 32.3, 31.3, 30.5, 29.5, 28.7, 27.9, 27.1, 26.6, 25.8,
    25.2, 24.6, 24.0, 23.4, 23.0, 22.4, 22.0, 21.4, 21.0, 20.6, 20.2, 19.8, 19.4, 19.0, 18.8, 18.4, 18.2,
    17.8, 17.6, 17.2, 17.0, 16.8, 16.6, 16.4, 16.2, 16.0, 15.8, 15.6, 15.4, 15.2, 15.0, 15.0};

double ReferencePercent(int age) {
    return kAgeReference[std::clamp(age, 0, 99)];
}

// The record's name: the text between the last '/' and the last '.'.
QString RecordName(const QString& recordPath, const QString& fallback) {
    const qsizetype slash = recordPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = recordPath.lastIndexOf(QLatin1Char('.'));
    // A last dot before the last slash belongs to a folder name, so the file has no extension to
    // cut at.
    if (slash < 0 || dot < 0 || dot < slash)
        return fallback;
    return recordPath.mid(slash + 1, dot - slash - 1);
}

} // namespace

int GetAgeInYears(const COleDateTime& birth, const COleDateTime& at) {
    if (birth.GetStatus() != COleDateTime::valid || at.GetStatus() != COleDateTime::valid || !(birth < at))
        return 0;
    int years = at.GetYear() - birth.GetYear();
    // The year difference counts one too many until the birthday is reached: born 15 June 1980, on
    // 14 June 2020 the age is 39. Someone born on 29 February turns a year older on 1 March in
    // common years.
    if (birth.GetMonth() > at.GetMonth() ||
        (birth.GetMonth() == at.GetMonth() && birth.GetDay() > at.GetDay()))
        --years;
    return years;
}

int GetPatientAgeForRecord(const QString& recordPath) {
    const qsizetype slash = recordPath.lastIndexOf(QLatin1Char('/'));
    const QString profile =
        slash > 0 ? recordPath.left(slash + 1) + QLatin1String("patient.profile") : QString();
    QString birthText;
    CKVRKeyFile file;
    if (!file.ReadKey(QStringLiteral("BDate"), &birthText, profile) || birthText.size() < 10)
        return 0;
    // Day, month and year stand at positions 0, 3 and 6, hence the minimum of 10 characters:
    // "07.03.1985" is 7 March 1985. The separators themselves are not checked.
    const COleDateTime birth(LeadingDecimal(birthText.mid(6, 4)), LeadingDecimal(birthText.mid(3, 2)),
                             LeadingDecimal(birthText.mid(0, 2)), 0, 0, 0);
    // A name shorter than a time stamp is read field by field as well, so a
    // name without a day or month gives an invalid time, not the zero date.
    const COleDateTime recorded = ReadTimeStampFields(RecordName(recordPath, birthText).left(14));
    return std::clamp(GetAgeInYears(birth, recorded), 0, 99);
}

float GetAgeReferenceValue(int age) {
    return static_cast<float>(ReferencePercent(age));
}

int ComputeBiologicalAge(int age, float percent) {
    if (age <= 20)
        return age;
    age = std::min(age, 99);
    float level = percent / 100.0f;
    // NaN is handled apart because std::clamp would pass it through, and converting it to int
    // below is undefined.
    level = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    const double p = level;
    const double ref = ReferencePercent(age) / 100.0;
    // The age moves by 70% of the gap to the reference. At age 50 (reference 43.3), a level of 60
    // gives 50 - 50 * 0.1169 = 44.155, so 44; a level of 30 gives 54.655, so 54. The result may
    // exceed 99: age 99 at level 0 gives 109.
    const double d = std::fabs(ref - p) * 0.7;
    const double result = p > ref ? age - age * d : age + age * d;
    return static_cast<int>(result);
}
