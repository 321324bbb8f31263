/*
 * Hands each message to the owning splash object first; the mouse and destroy handlers then call
 * the base class.
 */
#include "KVRSDK/KVRSplashWnd.h"

#include "KVRSDK/KVRSplashScreen.h"

void CKVRSplashWnd::OnTimer(UINT_PTR id) {
    m_owner.OnTimer(id);
}

void CKVRSplashWnd::OnClose() {
    m_owner.OnClose();
}

void CKVRSplashWnd::OnLButtonDown(UINT flags, CPoint point) {
    m_owner.OnLButtonDown(point);
    CWnd::OnLButtonDown(flags, point);
}

void CKVRSplashWnd::OnRButtonDown(UINT flags, CPoint point) {
    m_owner.OnRButtonDown();
    CWnd::OnRButtonDown(flags, point);
}

void CKVRSplashWnd::OnRButtonUp(UINT flags, CPoint point) {
    m_owner.OnRButtonUp();
    // The owner may have destroyed the window by now, so the base class needs a remaining handle.
    if (GetSafeHwnd())
        CWnd::OnRButtonUp(flags, point);
}

void CKVRSplashWnd::OnDestroy() {
    m_owner.OnDestroy();
    CWnd::OnDestroy();
}
