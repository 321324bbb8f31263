/*
 * Places the caption buttons and turns mouse events into button states. Layout must run for the
 * current window width before the events, since these test the stored rectangles. A pending press
 * is kept apart from the state shown, so it outlasts the pointer leaving the button until the
 * pointer returns or the release arrives.
 */
#include "app/shell/CaptionButtons.h"

namespace {
constexpr int kWidth = 20;
constexpr int kHeight = 18;
constexpr int kTop = 7;
constexpr int kPitch = 23;
constexpr int kFromRight = 100;
} // namespace

CCaptionButtons::CCaptionButtons() {
    m_states.fill(kNormal);
}

CRect CCaptionButtons::ButtonRect(int windowWidth, int index) {
    // At width 1000 the left edges are 900, 923, 946 and 969.
    const int left = windowWidth - kFromRight + kPitch * index;
    return CRect(left, kTop, left + kWidth, kTop + kHeight);
}

void CCaptionButtons::Layout(int windowWidth) {
    for (int i = 0; i < kCount; ++i)
        m_rects[i] = ButtonRect(windowWidth, i);
}

void CCaptionButtons::Move(CPoint point) {
    for (int i = 0; i < kCount; ++i) {
        const bool inside = m_rects[i].PtInRect(point) != FALSE;
        if (!m_pressed[i]) {
            m_states[i] = inside ? kHover : kNormal;
        } else if (!inside) {
            m_states[i] = kNormal; // the press stays pending
        } else if (m_states[i] == kNormal) {
            // Leaving the button and coming back cancels the press.
            m_states[i] = kHover;
            m_pressed[i] = 0;
        } else {
            m_states[i] = kPressed;
        }
    }
}

bool CCaptionButtons::Press(CPoint point) {
    bool taken = false;
    for (int i = 0; i < kCount; ++i) {
        if (m_rects[i].PtInRect(point)) {
            m_pressed[i] = 1;
            m_states[i] = kPressed;
            taken = true;
        }
    }
    return taken;
}

bool CCaptionButtons::Release(CPoint point, int* acting) {
    bool taken = false;
    *acting = -1;
    for (int i = 0; i < kCount; ++i) {
        if (m_rects[i].PtInRect(point)) {
            m_pressed[i] = 0;
            taken = true;
            // A release over a button that is merely hovered is taken, but nothing acts.
            if (m_states[i] == kPressed) {
                *acting = i;
                // Hover returns with the next Move.
                m_states[i] = kNormal;
            }
        } else {
            m_pressed[i] = 0;
            m_states[i] = kNormal;
        }
    }
    return taken;
}
