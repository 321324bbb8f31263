// The fields of a row that the patient and record list paints. The left
// pane's row record provides them (it may derive from this struct); the
// list only reads them and never allocates, copies or frees them.
#pragma once

#include "platform/gfx/Image.h"

#include <QString>

struct KVRListItem {
    static constexpr int KindPatient = 0;
    static constexpr int KindRecord = 2;
    static constexpr int KindSeparator = 3;

    int nKind = KindPatient;
    int nCount = 0;                   // records of a patient
    Gdiplus::Image* pImage = nullptr; // photo, avatar or score badge; not owned by the list
    QString pszName;                  // the row's text
    QString pszExtra;                 // second line of a patient row; null for none
    int nNewMark = 0;                 // above 0: drawn as new
};
