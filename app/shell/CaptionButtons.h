// The four caption buttons the main frame draws itself (0 size to 1024 × 768
// and centre, 1 minimise, 2 maximise or restore, 3 close): their rectangles
// in window coordinates and the state machine of moves, presses and
// releases. States: 1 normal, 2 hover, 3 pressed.
#pragma once

#include "platform/win/WinTypes.h"

#include <array>

class CCaptionButtons {
public:
    static constexpr int kCount = 4;
    enum State { kNormal = 1, kHover = 2, kPressed = 3 };
    enum Button { kSizeAndCentre = 0, kMinimise = 1, kMaximise = 2, kClose = 3 };

    CCaptionButtons();

    // The rectangles for a window of that width: 20 × 18 at y 7, 3 pixels
    // apart, the last ending 11 pixels from the right edge.
    void Layout(int windowWidth);
    static CRect ButtonRect(int windowWidth, int index);

    // Each takes a point relative to the window's top-left corner.
    void Move(CPoint point);
    // TRUE when a button took the press.
    bool Press(CPoint point);
    // TRUE when a button took the release; `acting` is the button whose
    // action runs, or -1.
    bool Release(CPoint point, int* acting);

    int StateOf(int index) const { return m_states[index]; }
    bool PressPending(int index) const { return m_pressed[index] != 0; }
    const CRect& RectOf(int index) const { return m_rects[index]; }

private:
    std::array<int, kCount> m_pressed{};
    std::array<CRect, kCount> m_rects{};
    std::array<int, kCount> m_states{};
};
