/*
 * Adds two toggle windows to the title-only page and reports whether the first is checked.
 */
#include "app/pages/PageRecord.h"

CPageRecord::CPageRecord() : CStandInPage(109) {}

BOOL CPageRecord::OnInitDialog() {
    m_btnRecord.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD, CRect(), this, kRecordToggleId);
    m_btnTrainer.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD, CRect(), this, kTrainerToggleId);
    return CStandInPage::OnInitDialog();
}

BOOL CPageRecord::IsRecording() {
    // Before the toggle has a window the answer is FALSE.
    return m_btnRecord.GetSafeHwnd() && m_btnRecord.GetCheck() == 1 ? TRUE : FALSE;
}
