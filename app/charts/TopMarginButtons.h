// The row of small buttons in the top margin of the table and item value
// charts: from the right margin leftwards, each T - 4 wide and T - 8 high
// (T the top margin), a quarter of their width apart, left of the mode
// toggle when the chart has one; a hidden button leaves no hole.
#pragma once

#include "platform/win/Wnd.h"

#include <initializer_list>

struct TopMarginButton {
    CWnd* window;
    bool shown;
};

// Places the buttons given from right to left; a button without a window or
// not shown is skipped.
void LayoutTopMarginButtons(int clientWidth, int topMargin, int rightMargin, bool hasModeToggle,
                            std::initializer_list<TopMarginButton> rightToLeft);
