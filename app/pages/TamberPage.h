// CTamberPage: the base of every page of the analysis sheet. A header band
// with the title and a help and a print button, and under it two columns,
// examination 1 on the left and examination 2 on the right, each headed by
// an arrow to the older record, the record's date and an arrow to the newer
// record. Up to four charts of the derived page fill the columns (A and C
// left, B and D right). The page reads the two examination positions,
// colours each column by its record's level and hands the record to its
// charts.
#pragma once

#include "app/pages/PageHost.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Controls/PropertySheet.h"

#include "platform/win/ToolTipCtrl.h"

#include <QString>

class CKVRChart;

class CTamberPage : public CPropertyPage {
public:
    static constexpr UINT kTemplateId = 464;
    static constexpr CSize kTemplateUnits{262, 120};
    enum ButtonId : UINT {
        kDate1 = 414,
        kNext1 = 415,
        kPrev1 = 416,
        kDate2 = 427,
        kNext2 = 428,
        kPrev2 = 429,
        kHelp = 144,
        kPrint = 948,
    };

    CTamberPage();
    ~CTamberPage() override;

    QString Title() const override { return m_strTitle; }
    // The left pane the page reads its examinations from.
    void SetHost(IPageHost* host) { m_host = host; }
    void SetSplitRatio(float ratio) { m_fSplitRatio = ratio; }
    // Prints a child window into the DC at its place on the page.
    void DrawChildWindow(CDC* dc, CWnd* child);

    virtual void RefreshAll();
    virtual void RecalcLayout();
    virtual void LoadExamination(const QString& path, CKVRChart* top, CKVRChart* bottom, float minuteOfDay);
    virtual void UpdateExamination1();
    virtual void UpdateExamination2();
    virtual void OnExamination1Menu();
    virtual void OnExamination1Next();
    virtual void OnExamination1Prev();
    virtual void OnExamination2Menu();
    virtual void OnExamination2Next();
    virtual void OnExamination2Prev();
    virtual void OnPrintReport();
    virtual void OnHelp();

    // The column colour of a record level (negative: no level).
    static Gdiplus::Color LevelColor(double level);
    // The overall level of a record, -1 when its summary cannot be read.
    virtual double RecordLevel(const QString& recordPath) const;
    // The colour column 1 or 2 shows now.
    Gdiplus::Color ColumnColour(int column) const { return m_columnColour[column == 1 ? 0 : 1]; }

    QString m_strRecordFolder;
    CKVRChart* m_pChartA = nullptr;
    CKVRChart* m_pChartB = nullptr;
    CKVRChart* m_pChartC = nullptr;
    CKVRChart* m_pChartD = nullptr;
    float m_fSplitRatio = 0.5f;
    CKVRToggle m_btnDate1;
    CKVRToggle m_btnNext1;
    CKVRToggle m_btnPrev1;
    CKVRToggle m_btnDate2;
    CKVRToggle m_btnNext2;
    CKVRToggle m_btnPrev2;
    CKVRToggle m_btnHelp;
    CKVRToggle m_btnPrint;
    QString m_strTitle;
    QString m_strHelpLink;
    // The patient's profile path of a page that keeps one; the base never reads it.
    QString m_strPatientProfile;
    CToolTipCtrl m_tooltip;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;

private:
    struct Column {
        CExaminationPosition* position;
        CKVRToggle* date;
        CKVRToggle* next;
        CKVRToggle* prev;
        CKVRChart* top;
        CKVRChart* bottom;
    };
    Column ColumnOf(int column);
    void UpdateColumn(int column);
    void StepColumn(int column, bool older);
    void MenuForColumn(int column);
    void ColourColumn(int column, const Gdiplus::Color& colour);

    IPageHost* m_host = nullptr;
    Gdiplus::Color m_columnColour[2] = {Gdiplus::Color(227, 245, 252), Gdiplus::Color(227, 245, 252)};
};
