// CStandInPage: a page of the analysis sheet that so far shows only its
// title over an empty white page; the analysis pages and the recording page
// take their contents from their own issues.
#pragma once

#include "KVRSDK/Controls/PropertySheet.h"

class CStandInPage : public CPropertyPage {
public:
    // The empty page template every page uses.
    static constexpr UINT kTemplateId = 464;
    static constexpr CSize kTemplateUnits{262, 120};

    explicit CStandInPage(UINT titleId);

    UINT TitleId() const { return m_titleId; }
    // The page's name from the language table.
    QString Title() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    UINT m_titleId;
};
