// CLeftWnd: the left pane of the view, with the patient and history lists,
// the patient card and the main commands. For now an empty child window with
// the state the view's import start uses (the list mode with its two mode
// tabs, the list reload) and what the pages ask of it (the examination list,
// the examination menu, the report print).
#pragma once

#include "app/ExaminationItem.h"
#include "app/pages/PageHost.h"

#include "platform/win/Wnd.h"

class CLeftWnd : public CWnd, public IPageHost {
public:
    static constexpr UINT kControlId = 420;

    // Creates the pane as a child of the view with an empty rectangle.
    BOOL CreatePane(CWnd* view);

    // Frees and refills the patient list, keeping the selected patient.
    virtual void ReloadList() {}

    // What the pages ask of the pane. For now the menu chooses nothing and
    // the report print does nothing.
    CExaminationList& Examinations() override { return m_examinations; }
    int TrackExaminationMenu(CExaminationPosition* position) override;
    void OnPrintReport() override;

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
