/*
 * Decides where the main window opens: one function reads four numbers from the registry, the
 * other weighs such numbers against the screen size without touching the registry or a window.
 */
#include "app/shell/WindowPlacement.h"

#include "KVRSDK/KVRRegistry.h"

namespace {
constexpr int kNarrowScreen = 768;
constexpr DWORD kMargin = 100;
} // namespace

WindowPlacement ChooseWindowPlacement(int screenWidth, int screenHeight, const StoredWindowRect& s) {
    WindowPlacement placement;
    if (screenWidth < kNarrowScreen) {
        placement.kind = WindowPlacement::kMaximised;
        return placement;
    }
    // The width is at least 768 here, so w - kMargin cannot wrap below zero.
    const auto w = static_cast<DWORD>(screenWidth), h = static_cast<DWORD>(screenHeight);
    // Zero stands for a missing value, so a rectangle stored with x = 0 is passed over too and the
    // window is centred.
    const bool allSet = s.x != 0 && s.y != 0 && s.cx != 0 && s.cy != 0;
    // At a width of 1920, x may reach 1819 and cx 1919: the window may run past the right edge,
    // but its left edge stays more than 100 pixels inside.
    if (allSet && s.x < w - kMargin && s.y < h - kMargin && s.cx < w && s.cy < h) {
        placement.kind = WindowPlacement::kStored;
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        placement.rect = CRect(x, y, x + static_cast<int>(s.cx), y + static_cast<int>(s.cy));
    }
    return placement;
}

StoredWindowRect ReadStoredWindowRect() {
    const QString section = QString::fromLatin1(kProductSection);
    StoredWindowRect s;
    s.x = RegReadDword(QStringLiteral("MainWindowX"), section);
    s.y = RegReadDword(QStringLiteral("MainWindowY"), section);
    s.cx = RegReadDword(QStringLiteral("MainWindowCX"), section);
    s.cy = RegReadDword(QStringLiteral("MainWindowCY"), section);
    return s;
}
