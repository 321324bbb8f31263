// The two current examinations of the chosen patient: examination 1, the one
// the pages show, and examination 2, the one compared with it. Each is a
// position in the left pane's examination list (newest first), or null.
// Positions are used on the user-interface thread only; whoever refills the
// list sets both again.
#pragma once

#include "app/ExaminationItem.h"
#include "app/LeftWndItem.h"

#include <QString>

class CExaminationPosition {
public:
    // The null position.
    CExaminationPosition() = default;
    CExaminationPosition(CExaminationList& list, CExaminationList::iterator at);
    // The newest entry; null for an empty list.
    static CExaminationPosition Head(CExaminationList& list);

    bool IsNull() const { return m_list == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    // The entry; null at the null position.
    CExaminationItem* Item() const;
    // The next older entry; null past the oldest.
    CExaminationPosition GetNext() const;
    // The next newer entry; null before the newest.
    CExaminationPosition GetPrev() const;

    bool operator==(const CExaminationPosition& other) const;

private:
    CExaminationList* m_list = nullptr;
    CExaminationList::iterator m_at;
};

inline CExaminationPosition g_posExamination1;
inline CExaminationPosition g_posExamination2;

// The positions after a patient is chosen: both null without records, only
// examination 1 on the record when there is one, otherwise both on the
// newest record.
void SetExaminationsForPatient(CExaminationList& list);

// The patient folder of a row: a patient row's path; for a record row the
// record path up to, not including, its last separator; empty otherwise.
QString PatientFolderOf(const CLeftWndItem& item);
