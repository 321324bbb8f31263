/*
 * Handles the manager's requests, the worker's keep-alive and two timers on the window thread, and
 * passes them on to the device found in the host state. Messages are acted on only while this
 * window is the registered host window, so RunHost can clear that handle and destroy the window
 * without a second stop or a quit message.
 */
#include "kvrhost/HostWnd.h"

#include "kvrhost/Device.h"
#include "kvrhost/HostMessages.h"
#include "kvrhost/HostState.h"
#include "kvrhost/NoticeRecord.h"
#include "platform/ipc/SharedSection.h"

#include <cstdio>

const QString CHostWnd::kTitle = QStringLiteral("KVRHost");
const QString CHostWnd::kClassName = QStringLiteral("KVRHOST");

LRESULT CHostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HostState& host = Host();
    // Among them, what arrives while the window is being created.
    if (GetSafeHwnd() != host.m_hMainWnd || !host.m_hMainWnd)
        return DefWindowProc(message, wParam, lParam);
    const HostMessages& messages = GetHostMessages();
    if (message == messages.shutdown || message == messages.close) {
        stopAndQuit();
        return 0;
    }
    if (message == messages.setName) {
        handleSetName(lParam);
        return 0;
    }
    switch (message) {
    case WM_TIMER:
        if (wParam == kWatchdogTimer)
            onWatchdog();
        else if (wParam == kManagerCheckTimer)
            onManagerCheck();
        return 0;
    case kKeepAliveMessage:
        // The first keep-alive replaces the 60000 ms that RunHost allows for start-up with 1000
        // ms, and each further one restarts that second.
        KillTimer(kWatchdogTimer);
        SetTimer(kWatchdogTimer, 1000);
        if (host.device)
            KeepAliveHandled(*host.device);
        return 0;
    case WM_DESTROY:
        KillTimer(kWatchdogTimer);
        if (host.device)
            host.device->Stop();
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

void CHostWnd::stopAndQuit() {
    KillTimer(kWatchdogTimer);
    if (Host().device)
        Host().device->Stop();
    Host().quit = true;
}

void CHostWnd::handleSetName(LPARAM sectionNumber) {
    HostState& host = Host();
    // A request that arrives while another is in hand is dropped, not queued.
    if (host.busy || !host.device)
        return;
    host.busy = true;
    char digits[16];
    // Pads the number to at least eight digits, as the section's name needs: 42 gives "00000042".
    // The longest 32-bit value has ten digits and fits the buffer.
    std::snprintf(digits, sizeof(digits), "%.8u", static_cast<unsigned>(sectionNumber));
    // Only the user's own section of the full size is read.
    platform::ipc::SharedSection section = platform::ipc::SharedSection::Open(
        NoticeSectionPrefix() + QString::fromLatin1(digits), kSetNameRequestSize);
    if (section.IsValid()) {
        const QString name = ReadSetNameRequest(static_cast<const std::uint8_t*>(section.Data()));
        section.Close();
        if (host.device->SetName(name) == 1)
            host.device->NotifySetNameResult();
    }
    host.busy = false;
}

// The timer is stopped first and set again only for a busy device, so an expiry otherwise gives
// one close notice and not one every period.
void CHostWnd::onWatchdog() {
    KillTimer(kWatchdogTimer);
    if (Host().device && Host().device->IsDeviceBusy())
        SetTimer(kWatchdogTimer, 1000);
    else if (Host().device)
        Host().device->NotifyClose(kReasonWatchdog);
}

// Checks again after 5000 ms as long as the manager's window exists; once it is gone the timer
// stays off, so the notice is not repeated.
void CHostWnd::onManagerCheck() {
    KillTimer(kManagerCheckTimer);
    if (IsWindow(Host().m_hParentWnd))
        SetTimer(kManagerCheckTimer, 5000);
    else if (Host().device)
        Host().device->NotifyClose(kReasonManagerLost);
}
