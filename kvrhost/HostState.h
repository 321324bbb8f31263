// The device host's process-wide state, all used on the window thread: the
// manager window, the host window and its handle, the one device, and the
// quit and busy flags of the message loop and the request handling.
#pragma once

#include "platform/win/WinMessages.h"

class CMessageWnd;
class CDevice;

struct HostState {
    HWND m_hParentWnd = nullptr;
    HWND m_hMainWnd = nullptr;
    CMessageWnd* window = nullptr;
    CDevice* device = nullptr;
    bool quit = false;
    bool busy = false;
};

HostState& Host();

// The timers of the host window and the worker's keep-alive message.
constexpr UINT_PTR kWatchdogTimer = 333;
constexpr UINT_PTR kManagerCheckTimer = 334;
constexpr UINT kKeepAliveMessage = WM_USER + 100;

// The close reasons of a CLOSE notice.
constexpr DWORD kReasonManagerLost = 2;
constexpr DWORD kReasonDevice = 3;
constexpr DWORD kReasonSocket = 4;
constexpr DWORD kReasonWatchdog = 8;
