// The splash window's procedure: fade timers, the right-button hold, closing
// and clicks. Each fade step computes its alpha from the time elapsed since
// the fade began, so a late step jumps ahead and a fade ends on time.
#include "KVRSDK/KVRSplashScreen.h"

#include "platform/win/TimerService.h"

namespace {
constexpr UINT kStepMs = 1; // runs at the shortest timer interval

// The share of the fade that has passed, times 255, truncated; a fade of no
// length has passed at once.
int FadeProgress(DWORD elapsedMs, UINT fadeMs) {
    if (fadeMs == 0)
        return 256;
    return static_cast<int>(static_cast<float>(elapsedMs) * 255.0f / static_cast<float>(fadeMs));
}
} // namespace

DWORD CKVRSplashScreen::ElapsedSinceFadeStart() const {
    return GetTickCount() - m_fadeStart;
}

void CKVRSplashScreen::OnTimer(UINT_PTR id) {
    switch (id) {
    case kTimerFadeInStart:
        Wnd().KillTimer(kTimerFadeInStart);
        m_fadeStart = GetTickCount();
        Wnd().SetTimer(kTimerFadeInStep, kStepMs);
        break;
    case kTimerFadeInStep:
        OnFadeInStep();
        break;
    case kTimerFadeOutStep:
        OnFadeOutStep();
        break;
    case kTimerRightHold:
        OnRightHold();
        break;
    case kTimerAutoClose:
        Wnd().KillTimer(kTimerAutoClose);
        Wnd().PostMessage(WM_CLOSE);
        break;
    default:
        break;
    }
}

void CKVRSplashScreen::OnFadeInStep() {
    Wnd().KillTimer(kTimerFadeInStep);
    const int alpha = FadeProgress(ElapsedSinceFadeStart(), m_fadeInMs);
    if (alpha > 255) {
        UpdateWindow(255);
        return;
    }
    UpdateWindow(static_cast<BYTE>(alpha));
    Wnd().SetTimer(kTimerFadeInStep, kStepMs);
}

void CKVRSplashScreen::OnFadeOutStep() {
    Wnd().KillTimer(kTimerFadeOutStep);
    const DWORD elapsed = ElapsedSinceFadeStart();
    // 255 − progress, truncated towards zero as the single-precision value is.
    const int alpha = m_fadeOutMs == 0 ? -1
                                       : static_cast<int>(255.0f - static_cast<float>(elapsed) * 255.0f /
                                                                       static_cast<float>(m_fadeOutMs));
    if (alpha < 0) {
        UpdateWindow(0);
        Wnd().DestroyWindow();
        return;
    }
    UpdateWindow(static_cast<BYTE>(alpha));
    Wnd().SetTimer(kTimerFadeOutStep, kStepMs);
}

void CKVRSplashScreen::OnRightHold() {
    m_artwork = 1;
    Wnd().KillTimer(kTimerRightHold);
    ReleaseCapture();
    PaintArtwork();
    UpdateWindow(255);
}

void CKVRSplashScreen::OnClose() {
    // A running or pending fade-in stops; the fade-out always starts from
    // full opacity.
    Wnd().KillTimer(kTimerFadeInStart);
    Wnd().KillTimer(kTimerFadeInStep);
    m_fadeStart = GetTickCount();
    Wnd().SetTimer(kTimerFadeOutStep, kStepMs);
}

void CKVRSplashScreen::OnLButtonDown(CPoint point) {
    if (m_clickArea.PtInRect(point))
        ::PostMessage(m_clickTarget, kClickMessage, m_clickValue, 0);
    Wnd().PostMessage(WM_CLOSE);
}

void CKVRSplashScreen::OnRButtonDown() {
    Wnd().SetCapture();
    Wnd().SetTimer(kTimerRightHold, kRightHoldMs);
    m_artwork = 0;
}

void CKVRSplashScreen::OnRButtonUp() {
    if (m_artwork)
        return; // the artwork stays until a left click or a close request
    ReleaseCapture();
    Wnd().KillTimer(kTimerRightHold);
    Wnd().DestroyWindow();
}

void CKVRSplashScreen::OnDestroy() {
    m_surface.reset();
}
