// The 14-digit local time stamp (day, month, year, hour, minute, second)
// that names records, notes and other files of a patient.
#pragma once

#include "platform/datetime/OleDateTime.h"

#include <QString>

// The date of a name that begins with a time stamp: the zero date for a
// name shorter than 14 characters, an invalid date for impossible fields.
COleDateTime ParseRecordTimeStamp(const QString& name);
// The date of the six time-stamp fields of a name of any length: a field
// beyond the end of a short name reads as 0 (and so gives an invalid date
// where the day or month is missing).
COleDateTime ReadTimeStampFields(const QString& name);

// The decimal number at the start of the text as the C library reads it
// (leading blanks and a sign allowed, stops at the first non-digit); 0 when
// there is none.
int LeadingDecimal(const QString& text);
