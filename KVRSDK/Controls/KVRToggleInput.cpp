// The toggle's mouse handling: hover by polling the cursor on a short timer,
// press with capture, the flip on release and the notifications.
#include "KVRSDK/Controls/KVRToggle.h"

void CKVRToggle::OnMouseMove(UINT flags, CPoint point) {
    if (isInteractive()) {
        std::lock_guard guard(m_lock);
        if (!m_hover) {
            m_hover = true;
            SetTimer(kHoverTimer, 1);
            Invalidate(FALSE);
        }
    }
    CWnd::OnMouseMove(flags, point);
}

void CKVRToggle::OnTimer(UINT_PTR id) {
    if (id == kHoverTimer) {
        std::lock_guard guard(m_lock);
        KillTimer(kHoverTimer);
        CPoint cursor;
        GetCursorPos(&cursor);
        CRect window;
        GetWindowRect(&window);
        if (window.PtInRect(cursor)) {
            SetTimer(kHoverTimer, 1);
        } else {
            m_hover = false;
            Invalidate(FALSE);
        }
    }
    CWnd::OnTimer(id);
}

void CKVRToggle::OnLButtonDown(UINT flags, CPoint point) {
    if (isInteractive()) {
        std::lock_guard guard(m_lock);
        SetCapture();
        m_pressed = true;
        Invalidate(FALSE);
    }
    CWnd::OnLButtonDown(flags, point);
}

void CKVRToggle::OnLButtonUp(UINT flags, CPoint point) {
    if (isInteractive()) {
        {
            std::lock_guard guard(m_lock);
            if (GetCapture() == this)
                ReleaseCapture();
            m_pressed = false;
            m_checked = m_checked == 0 ? 1 : 0;
            Invalidate(FALSE);
        }
        // After the lock is left, so the parent may call any setter.
        NotifyParent(NM_CLICK);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CKVRToggle::OnRButtonUp(UINT, CPoint) {
    NotifyParent(NM_RCLICK);
}
