/*
 * Answers metric queries from three sources: fixed constants for the self-drawn frame, the Qt
 * style for scroll bars, and the primary screen for sizes. Both screen size and work area go
 * through one helper, which first looks at a process-wide, mutex-guarded override and only then
 * asks Qt. A ScreenMetricsScope fills that override when built and switches it off when destroyed.
 */
#include "platform/win/SystemMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

#include <mutex>

namespace {
struct ScreenOverride {
    std::mutex lock;
    bool active = false;
    QRect screen;
    QRect workArea;
};

ScreenOverride& screenOverride() {
    static ScreenOverride value;
    return value;
}

QRect screenGeometry(bool available) {
    {
        ScreenOverride& forced = screenOverride();
        std::lock_guard<std::mutex> guard(forced.lock);
        if (forced.active)
            return available ? forced.workArea : forced.screen;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, both the screen and the work area are 1024 by 768, so callers never
    // divide by or centre in an empty rectangle.
    if (!screen)
        return QRect(0, 0, 1024, 768);
    return available ? screen->availableGeometry() : screen->geometry();
}
} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenGeometry(false).width();
    case SM_CYSCREEN:
        return screenGeometry(false).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kFrameBorder;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        // An index not listed above yields 0, the same as a metric whose value is zero.
        return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param)
        return FALSE;
    *static_cast<RECT*>(param) = CRect(screenGeometry(true));
    return TRUE;
}

namespace platform {
ScreenMetricsScope::ScreenMetricsScope(int screenWidth, int screenHeight, const RECT& workArea) {
    ScreenOverride& forced = screenOverride();
    std::lock_guard<std::mutex> guard(forced.lock);
    forced.active = true;
    forced.screen = QRect(0, 0, screenWidth, screenHeight);
    // QRect takes a width and height where RECT holds edges: top 30 and bottom 1080 become y 30,
    // height 1050.
    forced.workArea =
        QRect(workArea.left, workArea.top, workArea.right - workArea.left, workArea.bottom - workArea.top);
}

ScreenMetricsScope::ScreenMetricsScope(int screenWidth, int screenHeight)
    : ScreenMetricsScope(screenWidth, screenHeight, CRect(0, 0, screenWidth, screenHeight)) {}

ScreenMetricsScope::~ScreenMetricsScope() {
    ScreenOverride& forced = screenOverride();
    std::lock_guard<std::mutex> guard(forced.lock);
    forced.active = false;
}
} // namespace platform
