// CProgressCtrl: the progress bar over a QProgressBar. The range is the
// 16-bit one of Windows' PBM_SETRANGE (0..65535 each way); the position is
// kept inside the range, so a position beyond it shows a full bar and one
// below it an empty bar. An empty range (lower equal to upper) shows an
// empty bar, never Qt's busy indicator.
#pragma once

#include "platform/win/Wnd.h"

#include <QPointer>
#include <QProgressBar>

class CProgressCtrl : public CWnd {
public:
    CProgressCtrl();
    ~CProgressCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    void SetRange(WORD lower, WORD upper);
    void GetRange(int& lower, int& upper) const;
    // Answers the previous position.
    int SetPos(int position);
    int GetPos() const { return m_position; }

    // The progress bar, for tests.
    QProgressBar* BarWidget() const { return m_bar.data(); }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    void showPosition();

    QPointer<QProgressBar> m_bar;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};
