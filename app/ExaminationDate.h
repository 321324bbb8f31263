// The relative date text of an examination, as page headers, the history
// list and the recording page show it: "Today" or "Yesterday" (with ", HH:MM"
// unless only the date is asked for), else the long date (and time) of the
// user's locale.
#pragma once

#include "platform/datetime/OleDateTime.h"
#include "platform/win/WinDefs.h"

#include <QString>

QString FormatExaminationDate(const COleDateTime& when, BOOL dateOnly);
// The same against a given "now", for tests.
QString FormatExaminationDate(const COleDateTime& when, BOOL dateOnly, const COleDateTime& now);
