// The data of one row of the left pane's list: a patient folder (kind 0), a
// history record (kind 2) or a day heading of the history view (kind 3).
// The item owns its strings and its picture.
#pragma once

#include "platform/datetime/OleDateTime.h"
#include "platform/gfx/Image.h"

#include <QString>
#include <list>
#include <memory>

struct CLeftWndItem {
    static constexpr int kPatient = 0;
    static constexpr int kHistoryRecord = 2;
    static constexpr int kDayHeading = 3;

    int nKind = kPatient;
    int nCount = 0;                         // kind 0: the patient's record count
    COleDateTime date;                      // kind 2: the record's time; kind 3: the day
    std::unique_ptr<Gdiplus::Image> pImage; // avatar or score badge
    QString pszPath;                        // kind 0: the patient folder; kind 2: the record file
    QString pszName;                        // the row's text
    QString pszExtra;                       // kind 0: the branch; null when there is none
    int nNewMark = 0;                       // above 0: the name is drawn in bold

    CLeftWndItem() : date(0.0) {}
};

// The history list of the left pane: kind 2 items, newest first.
using CHistoryList = std::list<std::unique_ptr<CLeftWndItem>>;
