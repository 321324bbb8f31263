// Where the view places the left pane, the splitter strip and the property
// sheet, and how far the splitter may be dragged. The margin is the card
// margin (CardMetrics.h); the left pane's width starts at 200 in every run
// and changes only by dragging the splitter.
#pragma once

#include "platform/win/WinTypes.h"

inline float g_fLeftPaneWidth = 200.0f;

struct ViewLayout {
    CRect splitter; // the strip between the panes, full height
    CRect leftPane;
    CRect sheet;
};

// The layout of a client area of the given size for margin m and left pane
// width w; every coordinate truncated to an integer.
ViewLayout ComputeViewLayout(int clientWidth, int clientHeight, float m, float w);

// The narrowest and widest left pane the splitter allows: 15 % and 32 % of
// the client width, truncated.
int MinLeftPaneWidth(int clientWidth);
int MaxLeftPaneWidth(int clientWidth);
