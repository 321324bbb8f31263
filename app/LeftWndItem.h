// The data of one row of the left pane's list: a patient folder (kind 0), a
// history record (kind 2) or a day heading of the history view (kind 3).
// The item owns its strings and its picture. The fields the list control
// paints come from KVRListItem, so the list reads the row data as it is.
#pragma once

#include "KVRSDK/Controls/KVRListItem.h"
#include "platform/datetime/OleDateTime.h"
#include "platform/gfx/Image.h"

#include <QString>
#include <list>
#include <memory>

struct CLeftWndItem : KVRListItem {
    static constexpr int kPatient = KindPatient;
    static constexpr int kHistoryRecord = KindRecord;
    static constexpr int kDayHeading = KindSeparator;

    // Also inherited: nKind, nCount (kind 0: the patient's record count),
    // pImage (the picture below), pszName (the row's text), pszExtra (kind 0:
    // the branch; null when there is none), nNewMark (above 0: bold name).
    COleDateTime date; // kind 2: the record's time; kind 3: the day
    QString pszPath;   // kind 0: the patient folder; kind 2: the record file

    CLeftWndItem() : date(0.0) {}
    CLeftWndItem(const CLeftWndItem&) = delete;
    CLeftWndItem& operator=(const CLeftWndItem&) = delete;

    // Takes the avatar or score badge; pImage points at it while the item lives.
    void SetImage(std::unique_ptr<Gdiplus::Image> image) {
        m_image = std::move(image);
        pImage = m_image.get();
    }

private:
    std::unique_ptr<Gdiplus::Image> m_image;
};

// The history list of the left pane: kind 2 items, newest first.
using CHistoryList = std::list<std::unique_ptr<CLeftWndItem>>;
