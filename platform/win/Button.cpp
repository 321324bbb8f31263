/*
 * Keeps a window and its QPushButton in step. Caption and font set before creation stay with the
 * window, and OnCreate hands them to the new button; later changes go to both.
 */
#include "platform/win/Button.h"

CButton::CButton() = default;

CButton::~CButton() = default;

BOOL CButton::Create(const QString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(QString(), caption, style, rect, parent, id);
}

int CButton::OnCreate(LPCREATESTRUCT createStruct) {
    m_button = new QPushButton(CWnd::GetWindowText()); // a window created again gets a new button
    m_button->setFont(font());
    m_button->setDefault((static_cast<DWORD>(createStruct->style) & BS_DEFPUSHBUTTON) != 0);
    QObject::connect(m_button, &QPushButton::clicked, [this] { CommandToParent(BN_CLICKED); });
    SetHostedWidget(m_button);
    // Focus given to the window passes to the button, so the space key reaches it.
    setFocusProxy(m_button);
    return CWnd::OnCreate(createStruct);
}

void CButton::SetWindowText(const QString& text) {
    CWnd::SetWindowText(text);
    // The QPointer is null before creation and again once Qt has deleted the button.
    if (m_button)
        m_button->setText(text);
}

void CButton::SetFont(const QFont& font, BOOL redraw) {
    setFont(font);
    if (m_button)
        m_button->setFont(font);
    if (redraw)
        Invalidate();
}

QFont CButton::GetFont() const {
    return m_button ? m_button->font() : font();
}
