/*
 * Takes the page title from the language table by the stored id.
 */
#include "app/pages/StandInPage.h"

#include "KVRSDK/StartupGlobals.h"

QString CStandInPage::Title() const {
    return g_languageTable.GetString(m_titleId);
}

BOOL CStandInPage::OnInitDialog() {
    CTamberPage::OnInitDialog();
    m_strTitle = Title();
    return TRUE;
}
