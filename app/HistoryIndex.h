// The history index: the data folder's "patient.profile", a key file whose
// keys "1", "2", ... hold record paths relative to the database folder
// ("00000001\<stamp>.<ext>"), oldest first. The left pane writes it with the
// two functions here; CPatientStore::LoadHistory reads it.
#pragma once

#include "app/LeftWndItem.h"
#include "platform/win/WinDefs.h"

#include <QString>

// The index file of the data folder.
QString HistoryIndexPath();
// The stored value of a record path: the patient folder's name, a backslash
// and the record's file name (the 23 characters before the last point and
// what follows it); empty for a path without a point.
QString HistoryIndexValue(const QString& recordPath);
// A new record: sets the first missing key "1", "2", ... to its value.
BOOL AddToHistoryIndex(const QString& recordPath);
// Empties keys "1" up to the first missing one, then writes the list's items
// from the oldest as keys "1", "2", ...; the items stay with the caller.
BOOL RewriteHistoryIndex(const CHistoryList& list);
