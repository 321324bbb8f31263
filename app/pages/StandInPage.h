// CStandInPage: a page of the analysis sheet that so far has only the page
// base's frame and its title; the analysis pages and the recording page take
// their charts from their own issues.
#pragma once

#include "app/pages/TamberPage.h"

class CStandInPage : public CTamberPage {
public:
    explicit CStandInPage(UINT titleId) : m_titleId(titleId) {}

    UINT TitleId() const { return m_titleId; }
    // The page's name from the language table.
    QString Title() const override;

protected:
    BOOL OnInitDialog() override;

private:
    UINT m_titleId;
};
