// CKVRSplashWnd: the layered top-level window of the splash and notice
// object. It holds no state of its own: its timers, closing and mouse
// messages go to the object that owns it, which runs the fades.
#pragma once

#include "platform/win/Wnd.h"

class CKVRSplashScreen;

class CKVRSplashWnd : public CWnd {
public:
    explicit CKVRSplashWnd(CKVRSplashScreen& owner) : m_owner(owner) {}

protected:
    void OnTimer(UINT_PTR id) override;
    // Starts the fade-out; the window is destroyed when it ends.
    void OnClose() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnDestroy() override;

private:
    CKVRSplashScreen& m_owner;
};
