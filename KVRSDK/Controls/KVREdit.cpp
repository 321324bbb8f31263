/*
 * Adds colours, a font and message forwarding to a plain edit. The colour setters store a value
 * and repaint an existing window, and CtlColor hands the stored pair over. Key presses go to the
 * parent before the edit, mouse moves to the edit before the parent.
 */
#include "KVRSDK/Controls/KVREdit.h"

#include "KVRSDK/Controls/DefaultGuiFont.h"

CKVREdit::CKVREdit() = default;

int CKVREdit::OnCreate(LPCREATESTRUCT createStruct) {
    if (CEdit::OnCreate(createStruct) == -1)
        return -1;
    SetFont(DefaultGuiFont(), TRUE);
    return 0;
}

void CKVREdit::SetTextColor(COLORREF colour) {
    m_textColor = colour;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CKVREdit::SetBkColor(COLORREF colour) {
    m_backColor = colour;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

BOOL CKVREdit::CtlColor(COLORREF* textColour, COLORREF* backColour) {
    *textColour = m_textColor;
    *backColour = m_backColor;
    return TRUE;
}

void CKVREdit::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    NMKEY key{};
    key.hdr.code = NM_KEYDOWN;
    key.nVKey = ch;
    key.uFlags = flags;
    // NotifyParent returns the parent's answer, and zero lets the key through to the edit.
    if (NotifyParent(&key.hdr) == 0)
        CEdit::OnKeyDown(ch, repeat, flags);
}

void CKVREdit::OnMouseMove(UINT flags, CPoint point) {
    CEdit::OnMouseMove(flags, point);
    CWnd* parent = GetParent();
    if (!m_moveToParent || !parent)
        return;
    // The point handed in is relative to the edit, so the cursor is read again and converted to
    // the parent's client area.
    POINT cursor{};
    GetCursorPos(&cursor);
    parent->ScreenToClient(&cursor);
    parent->SendMessage(WM_MOUSEMOVE, flags,
                        MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
}

BOOL CKVREdit::OnMouseWheel(UINT flags, short delta, CPoint point) {
    CWnd* parent = GetParent();
    if (m_wheelToParent && parent)
        parent->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                            MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
    return FALSE; // the edit itself never scrolls on the wheel
}
