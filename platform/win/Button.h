// CButton: a push button over a QPushButton. Its caption is the window
// text; a click (the mouse released over the button, or the space key while
// it has the focus) is announced to the parent with WM_COMMAND/BN_CLICKED.
// Mouse messages reach the window's handlers first, as with every hosted
// control.
#pragma once

#include "platform/win/Wnd.h"

#include <QFont>
#include <QPointer>
#include <QPushButton>

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;

class CButton : public CWnd {
public:
    CButton();
    ~CButton() override;

    BOOL Create(const QString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // The caption follows the window text.
    void SetWindowText(const QString& text);
    // The caption's font (WM_SETFONT).
    void SetFont(const QFont& font, BOOL redraw = TRUE);
    QFont GetFont() const;

    // The push button, for layout and tests.
    QPushButton* ButtonWidget() const { return m_button.data(); }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    QPointer<QPushButton> m_button;
};
