// CTamberPropertySheet: the sheet of the analysis pages right of the left
// pane. It owns the fifteen pages (the recording page first), the tab strip
// with one icon per page and the logo button, and a tooltip naming each
// tab. An optional key file "tabs" in the data folder blocks single tabs
// ("tab_03" = "disabled" blocks the fourth). The view asks it whether the
// recording page records, since files dropped meanwhile are ignored.
#pragma once

#include "app/pages/AnalysisPages.h"
#include "app/pages/PageRecord.h"

#include "KVRSDK/Controls/KVRTabCtrl.h"
#include "KVRSDK/Controls/PropertySheet.h"

#include "platform/win/ToolTipCtrl.h"

#include <QString>

class CTamberPropertySheet : public CPropertySheet {
public:
    static constexpr int kPageCount = 15;

    // The object with its pages and tab items; its window comes with
    // CreateInView.
    CTamberPropertySheet(const QString& caption, UINT firstPage);
    ~CTamberPropertySheet() override;

    // Creates the sheet as a child of the view.
    BOOL CreateInView(CWnd* view);

    // The left pane every page reads its examinations from.
    void SetPageHost(IPageHost* host);

    // TRUE while the recording page (page 0) has its record toggle checked.
    virtual BOOL IsRecording();

    CKVRTabCtrl& TabStrip() { return m_tabs; }
    CToolTipCtrl& ToolTip() { return m_tooltip; }
    CPageRecord& RecordPage() { return m_pageRecord; }

    // The tab's icon and page name id, in tab order.
    struct TabSpec {
        UINT icon;
        UINT textId;
    };
    static const TabSpec kTabs[kPageCount];

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void BlockTabsFromFile();
    void RenewToolTips();
    void CreateLogo();

    CToolTipCtrl m_tooltip;
    CPageRecord m_pageRecord;
    CPageVudore2 m_pageVudore;
    CPageQuorvaneSpectr m_pageSpectrogram;
    CPageQuorvaneAutocorr m_pageAutocorrelation;
    CPageNeuro m_pageNeuro;
    CPagePsych m_pagePsych;
    CPageFractal m_pageFractal;
    CPageHealth m_pageHealth;
    CPageVelTamber m_pageVelTamber;
    CPageAura m_pageAura;
    CPageChakras m_pageChakras;
    CPageMeridian m_pageMeridian;
    CPage6ElementsChina m_pageElements;
    CPageDoshas m_pageDoshas;
    CPageKordanTable m_pageTable;
    CKVRTabCtrl m_tabs;
};
