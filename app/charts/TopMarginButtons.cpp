/*
 * Places the buttons by moving a running x leftwards, one width and one gap for each button shown.
 */
#include "app/charts/TopMarginButtons.h"

namespace {

// The mode toggle's own width beside the gap.
constexpr int kModeToggleSpace = 30;
constexpr int kTop = 4;

} // namespace

void LayoutTopMarginButtons(int clientWidth, int topMargin, int rightMargin, bool hasModeToggle,
                            std::initializer_list<TopMarginButton> rightToLeft) {
    const int width = topMargin - 4;
    const int gap = width / 4;
    const int height = topMargin - 8;
    // Starts one gap beyond the margin, so the first step of width + gap puts that button's right
    // edge exactly on it.
    int x = clientWidth - rightMargin + gap;
    if (hasModeToggle)
        x -= gap + kModeToggleSpace;
    for (const TopMarginButton& button : rightToLeft) {
        if (!button.window || !button.window->GetSafeHwnd() || !button.shown)
            continue;
        x -= width + gap;
        button.window->MoveWindow(x, kTop, width, height, TRUE);
    }
}
