// CKVREdit: an edit with its own text and background colours that offers
// every key-down to its parent first (NM_KEYDOWN; a non-zero answer skips
// the edit's own handling of that key-down) and never scrolls on the wheel;
// it can pass mouse moves and wheel turns on to its parent.
#pragma once

#include "platform/win/Edit.h"

class CKVREdit : public CEdit {
public:
    CKVREdit();

    void SetTextColor(COLORREF colour);
    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_backColor; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetMouseMoveToParent(BOOL on) { m_moveToParent = on; }
    void SetWheelToParent(BOOL on) { m_wheelToParent = on; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    BOOL CtlColor(COLORREF* textColour, COLORREF* backColour) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

private:
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 255);
    BOOL m_moveToParent = FALSE;
    BOOL m_wheelToParent = FALSE;
};
