// Dialog units, the measure of dialog templates: a quarter of the dialog
// font's average character width across, an eighth of its height down. The
// templates use "MS Shell Dlg" 8, whose base units at 96 dots per inch are 6
// by 13 pixels.
#pragma once

#include "platform/win/WinTypes.h"

constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 13;

// Converts a rectangle in dialog units to pixels in place (MulDiv rounding).
BOOL MapDialogRect(RECT* rect);
