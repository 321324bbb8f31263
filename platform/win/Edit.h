// CEdit: the edit control over a QLineEdit (single line) or a
// QPlainTextEdit (ES_MULTILINE). Keys, characters, mouse and wheel reach the
// window's handlers first and the text field only through the default
// handling. A change of the text by the user is announced to the parent
// with WM_COMMAND/EN_CHANGE; so is text set on a single-line edit, as
// Windows does, while a multi-line edit reports no change for set text.
#pragma once

#include "platform/win/CommonControls.h"
#include "platform/win/Wnd.h"

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;

class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // The text lives in the text field; these keep CWnd's window text in step.
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }

    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const QString& text, BOOL canUndo = FALSE);
    void SetLimitText(UINT maximum);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    // The first line shown (a multi-line edit scrolled down shows a later one).
    int GetFirstVisibleLine() const;
    BOOL IsMultiLine() const { return m_multiLine; }

    // The font of the text field (WM_SETFONT).
    void SetFont(const QFont& font, BOOL redraw = TRUE);
    QFont GetFont() const;

    // The grey hint of an empty single-line edit (EM_SETCUEBANNER); hidden
    // while the edit has the focus.
    void SetCueBanner(const QString& text);

    // The text field, for layout and tests.
    QWidget* TextWidget() const;

protected:
    // The colours of the text area, asked at every paint as the reflected
    // WM_CTLCOLOR is: answer TRUE with both colours filled in to use them.
    virtual BOOL CtlColor(COLORREF* textColour, COLORREF* backColour);

    int OnCreate(LPCREATESTRUCT createStruct) override;

private:
    friend class EditFieldPainter;
    void applyColours();
    void textChangedByField();

    QPointer<QLineEdit> m_line;
    QString m_cueBanner;
    QPointer<QPlainTextEdit> m_multi;
    bool m_multiLine = false;
    bool m_settingText = false;
};
