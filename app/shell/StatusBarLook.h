// The status bar's colours, all derived from the shell's base colour, and
// the font its Cancel button takes.
#pragma once

#include "platform/gfx/Color.h"

#include <QFont>

// RGB(215, 227, 203): the bar's background, also behind its toggles.
Gdiplus::Color StatusBarBackground();
// RGB(60, 120, 0): the inner lines of the bar's edge.
Gdiplus::Color StatusBarDarkEdge();
// The base colour: the outer lines of the edge.
Gdiplus::Color StatusBarLightEdge();
// The bar's own font: the default GUI font.
QFont StatusBarFont();
