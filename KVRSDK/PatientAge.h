// A patient's age at the time of a record, the age reference curve and the
// biological age that the index charts and reports print.
#pragma once

#include "platform/datetime/OleDateTime.h"

#include <QString>

// Full years from birth to at; 0 when either date is invalid or birth is
// not strictly earlier. Only the calendar day counts, not the time.
int GetAgeInYears(const COleDateTime& birth, const COleDateTime& at);
// The age 0 to 99 of the patient at the record's time, from the BDate key of
// the patient.profile beside the record; 0 when it cannot be determined.
int GetPatientAgeForRecord(const QString& recordPath);
// The reference level of an age in percent (ages below 0 read age 0, above
// 99 read age 99).
float GetAgeReferenceValue(int age);
// The biological age from the age and a level in percent: lower than the age
// when the level lies above the age's reference, higher otherwise. Ages of
// 20 or less are returned unchanged.
int ComputeBiologicalAge(int age, float percent);
