// The view's own painting: the light-green margins with the splitter grip
// in the client area, and the two-pixel edge around it.
#pragma once

#include "platform/win/WinTypes.h"

namespace Gdiplus {
class Graphics;
}

// Clears the client area and draws the grip's three raised dots, 5 pixels
// apart, centred vertically in the splitter gap of margin m after a left
// pane of width w.
void PaintViewClient(Gdiplus::Graphics& g, int clientHeight, float m, float w);

// The edge's eight lines in window coordinates; right and bottom are those
// of the window rectangle in client coordinates.
void PaintViewEdge(Gdiplus::Graphics& g, int right, int bottom);
