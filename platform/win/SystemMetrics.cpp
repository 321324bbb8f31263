#include "platform/win/SystemMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

namespace {
QRect screenGeometry(bool available) {
    QScreen* screen = QGuiApplication::primaryScreen();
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
        return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWORKAREA || !param)
        return FALSE;
    *static_cast<RECT*>(param) = CRect(screenGeometry(true));
    return TRUE;
}
