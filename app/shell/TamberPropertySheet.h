// CTamberPropertySheet: the sheet of the analysis pages right of the left
// pane. For now an empty child window; the view asks it whether the
// recording page records, since files dropped meanwhile are ignored.
#pragma once

#include "platform/win/Wnd.h"

#include <QString>

class CTamberPropertySheet : public CWnd {
public:
    // The object only; its window comes with CreateSheet.
    CTamberPropertySheet(const QString& caption, UINT firstPage);

    // Creates the sheet as a child of the view.
    BOOL CreateSheet(CWnd* view);

    // TRUE while the recording page (page 0) has its record toggle checked.
    virtual BOOL IsRecording() const { return FALSE; }

    const QString& Caption() const { return m_caption; }
    UINT FirstPage() const { return m_firstPage; }

protected:
    void OnPaint() override;

private:
    QString m_caption;
    UINT m_firstPage;
};
