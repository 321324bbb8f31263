// Where the main frame opens for a screen size and the four stored values.
#include "app/shell/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// Each row pins one side of a rule, often with its neighbour on the other side: width 767 against
// 768, or x 1820 against 1819 on a 1920 wide screen, where a stored x must leave more than 100
// pixels to the right edge.
TEST(WindowPlacement, ScreensAndStoredValues) {
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        StoredWindowRect stored;
        WindowPlacement::Kind kind;
    };
    const StoredWindowRect valid{50, 40, 1100, 800};
    // As a DWORD this is 4294967288, so a check has to treat it as negative or as far too large;
    // the row using it expects the centred placement.
    const DWORD minus8 = static_cast<DWORD>(-8);
    const Case cases[] = {
        {"767 wide: maximised even with valid values", 767, 1024, valid, WindowPlacement::kMaximised},
        {"768 wide uses them", 768, 1024, {50, 40, 700, 800}, WindowPlacement::kStored},
        {"1920 × 1080 uses them", 1920, 1080, valid, WindowPlacement::kStored},
        {"a value missing", 1920, 1080, {50, 40, 1100, 0}, WindowPlacement::kCentred},
        {"x at zero counts as missing", 1920, 1080, {0, 40, 1100, 800}, WindowPlacement::kCentred},
        {"from a maximised window", 1920, 1080, {minus8, minus8, 1936, 1056}, WindowPlacement::kCentred},
        {"x too near the right edge", 1920, 1080, {1820, 40, 1100, 800}, WindowPlacement::kCentred},
        {"x just inside", 1920, 1080, {1819, 40, 1100, 800}, WindowPlacement::kStored},
        {"as tall as the screen", 1920, 1080, {50, 40, 1100, 1080}, WindowPlacement::kCentred},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement p = ChooseWindowPlacement(c.screenWidth, c.screenHeight, c.stored);
        EXPECT_EQ(p.kind, c.kind);
        // Only stored placements have their rectangle compared; for the other kinds the test
        // checks the kind alone.
        if (c.kind == WindowPlacement::kStored) {
            const int x = static_cast<int>(c.stored.x), y = static_cast<int>(c.stored.y);
            // Size becomes right and bottom edge: 50, 40, 1100, 800 gives (50, 40, 1150, 840).
            EXPECT_EQ(p.rect,
                      CRect(x, y, x + static_cast<int>(c.stored.cx), y + static_cast<int>(c.stored.cy)));
        }
    }
}

} // namespace
