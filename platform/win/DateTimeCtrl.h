// CDateTimeCtrl: the date picker over a QDateEdit with a calendar drop-down.
// A changed date is announced to the parent with DTN_DATETIMECHANGE. The
// face is painted by Qt; a derived class may paint over it in OnDrawFace.
#pragma once

#include "platform/win/CommonControls.h"
#include "platform/win/Wnd.h"

#include <QDateEdit>
#include <QDateTime>
#include <QPointer>

constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_UPDOWN = 0x0001;
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;

constexpr UINT DTN_FIRST = 0U - 740U;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;
constexpr UINT DTN_DROPDOWN = 0U - 754U;

// DTN_DATETIMECHANGE: the header and the new date.
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags; // GDT_VALID
    QDateTime st;
};
constexpr DWORD GDT_VALID = 0;

// The picker's layout, as DTM_GETDATETIMEPICKERINFO answers it (client
// coordinates).
struct DATETIMEPICKERINFO {
    RECT rcCheck;
    RECT rcButton;
};

class CDateTimeCtrl : public CWnd {
public:
    CDateTimeCtrl();
    ~CDateTimeCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    BOOL SetTime(const QDateTime& time);
    BOOL GetTime(QDateTime* time) const;
    // A display format in the picker's own letters (d, M, y as Windows uses
    // them); empty restores the short date format.
    BOOL SetFormat(const QString& format);
    void GetDateTimePickerInfo(DATETIMEPICKERINFO* info) const;

    // The date field, for layout and tests.
    QDateEdit* DateWidget() const { return m_edit.data(); }

protected:
    // Called after the picker has painted its face, with a device context
    // over that face in client coordinates. The default does nothing.
    virtual void OnDrawFace(CDC* dc);

    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    friend class DateFieldPainter;
    QPointer<QDateEdit> m_edit;
};
