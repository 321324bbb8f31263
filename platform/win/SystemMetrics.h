// Screen and frame metrics as GetSystemMetrics and SystemParametersInfo give
// them: screen size, work area, caption height, frame borders and scroll
// bar sizes.
#pragma once

#include "platform/win/WinTypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The width of a vertical and the height of a horizontal scroll bar.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

constexpr UINT SPI_GETWORKAREA = 0x0030;

// The frame this program draws itself: border and caption heights, in pixels.
constexpr int kFrameBorder = 4;
constexpr int kCaptionHeight = 23;

int GetSystemMetrics(int index);
// SPI_GETWORKAREA writes the primary screen's work area (screen less panels)
// to the RECT that `param` points at.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

namespace platform {
// Makes GetSystemMetrics and SystemParametersInfo report a given screen size
// and work area while it lives, so tests can place windows on any screen.
// Scopes do not nest: the innermost one holds until it ends, then the real
// screen shows again.
class ScreenMetricsScope {
public:
    ScreenMetricsScope(int screenWidth, int screenHeight, const RECT& workArea);
    // A work area that is the whole screen.
    ScreenMetricsScope(int screenWidth, int screenHeight);
    ~ScreenMetricsScope();
    ScreenMetricsScope(const ScreenMetricsScope&) = delete;
    ScreenMetricsScope& operator=(const ScreenMetricsScope&) = delete;
};
} // namespace platform
