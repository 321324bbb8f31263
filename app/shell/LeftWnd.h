// CLeftWnd: the left pane of the view, with the patient and history lists,
// the patient card and the main commands. For now an empty child window with
// the state the view's import start uses: the list mode with its two mode
// tabs, the examination list and the list reload.
#pragma once

#include "app/ExaminationItem.h"

#include "platform/win/Wnd.h"

class CLeftWnd : public CWnd {
public:
    static constexpr UINT kControlId = 420;

    // Creates the pane as a child of the view with an empty rectangle.
    BOOL CreatePane(CWnd* view);

    // Frees and refills the patient list, keeping the selected patient.
    virtual void ReloadList() {}

    // TRUE while the pane shows its patient list, FALSE in the history view.
    BOOL m_bPatientMode = TRUE;
    // The two mode tabs above the list, client coordinates.
    CRect m_rcPatientsTab;
    CRect m_rcHistoryTab;
    // The records of the selected patient, newest first.
    CExaminationList m_examinations;

protected:
    void OnPaint() override;
};
