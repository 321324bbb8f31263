// The caption buttons' state machine as sequences of moves, presses and
// releases, with the states and the action that follow.
#include "app/shell/CaptionButtons.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives the caption buttons with moves, presses and releases at points taken from their own
// rectangles, then checks the states, the taken flag and the action of the last step. Each
// sequence gets a new object, laid out at kWidth before its first step, so no press carries over
// between cases. The last test looks at a pending press between the steps.
constexpr int kWidth = 1024;

CPoint On(int button) {
    const CRect r = CCaptionButtons::ButtonRect(kWidth, button);
    return CPoint(r.left + 5, r.top + 5);
}
// Level with the buttons, which span y 7 to 25, but far left of button 0's edge at 924, so x alone
// puts it outside.
const CPoint kOff(300, 10);

struct Step {
    char kind; // 'm' move, 'p' press, 'r' release
    CPoint at;
};

TEST(CaptionButtons, Rectangles) {
    EXPECT_EQ(CCaptionButtons::ButtonRect(kWidth, 0), CRect(924, 7, 944, 25));
    EXPECT_EQ(CCaptionButtons::ButtonRect(kWidth, 3), CRect(993, 7, 1013, 25)); // 11 from the right edge
}

TEST(CaptionButtons, Sequences) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Holds for the last step alone, as the loop resets it before each one; a sequence ending
        // in a move or a press expects -1.
        int acting;              // action of the last release, -1 none
        bool lastTaken;          // whether the last step was taken by a button
        // 1 is at rest, 2 under the cursor, 3 pressed. A release that acts leaves 1 although the
        // point is still on the button.
        std::vector<int> states; // afterwards, buttons 0..3
    };
    const Case cases[] = {
        {"hover", {{'m', On(1)}}, -1, false, {1, 2, 1, 1}},
        {"click acts", {{'p', On(3)}, {'r', On(3)}}, 3, true, {1, 1, 1, 1}},
        {"press shows pressed", {{'p', On(2)}}, -1, true, {1, 1, 3, 1}},
        {"moving on the pressed button keeps it pressed",
         {{'p', On(2)}, {'m', On(2)}},
         -1,
         false,
         {1, 1, 3, 1}},
        {"off and back drops the press",
         {{'p', On(0)}, {'m', kOff}, {'m', On(0)}, {'r', On(0)}},
         -1,
         true,
         {2, 1, 1, 1}},
        {"off and release outside", {{'p', On(0)}, {'m', kOff}, {'r', kOff}}, -1, false, {1, 1, 1, 1}},
        {"press one, release on another", {{'p', On(1)}, {'m', On(2)}, {'r', On(2)}}, -1, true, {1, 1, 2, 1}},
        {"press outside takes nothing", {{'p', kOff}}, -1, false, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCaptionButtons buttons;
        buttons.Layout(kWidth);
        int acting = -1;
        bool taken = false;
        for (const Step& s : c.steps) {
            acting = -1;
            taken = false;
            if (s.kind == 'm')
                buttons.Move(s.at);
            else if (s.kind == 'p')
                taken = buttons.Press(s.at);
            else
                taken = buttons.Release(s.at, &acting);
        }
        EXPECT_EQ(acting, c.acting);
        EXPECT_EQ(taken, c.lastTaken);
        for (int i = 0; i < CCaptionButtons::kCount; ++i)
            EXPECT_EQ(buttons.StateOf(i), c.states[i]) << "button " << i;
    }
}

// Leaving the button only hides the press. The return clears it, so the release in "off and back"
// has nothing to act on.
TEST(CaptionButtons, ARejectedPressStaysPendingWhileOutside) {
    CCaptionButtons buttons;
    buttons.Layout(kWidth);
    buttons.Press(On(0));
    buttons.Move(kOff);
    EXPECT_TRUE(buttons.PressPending(0));
    EXPECT_EQ(buttons.StateOf(0), CCaptionButtons::kNormal);
    buttons.Move(On(0));
    EXPECT_FALSE(buttons.PressPending(0));
}

} // namespace
