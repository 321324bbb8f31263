/*
 * Splits a client area by plain arithmetic into left pane, splitter strip and sheet, and derives
 * the splitter's drag limits from the client width.
 */
#include "app/shell/ViewLayout.h"

ViewLayout ComputeViewLayout(int clientWidth, int clientHeight, float m, float w) {
    const auto t = [](float v) { return static_cast<int>(v); };
    ViewLayout layout;
    layout.splitter = CRect(t(m + w), 0, t(m + w + m), clientHeight);
    const int paneHeight = t(static_cast<float>(clientHeight) - 2 * m);
    layout.leftPane = CRect(t(m), t(m), t(m) + t(w), t(m) + paneHeight);
    // With m = 8, w = 200 and a client width of 1000, the sheet runs from 216 to 992, which leaves
    // the margin of 8 at the right.
    const int sheetLeft = t(m + w + m);
    layout.sheet =
        CRect(sheetLeft, t(m), sheetLeft + t(static_cast<float>(clientWidth) - w - 3 * m), t(m) + paneHeight);
    return layout;
}

int MinLeftPaneWidth(int clientWidth) {
    return static_cast<int>(0.15 * clientWidth);
}

int MaxLeftPaneWidth(int clientWidth) {
    return static_cast<int>(0.32 * clientWidth);
}
