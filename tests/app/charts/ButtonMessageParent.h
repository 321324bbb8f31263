// A page stand-in for charts whose top-margin buttons send WM_USER+29 to
// WM_USER+31 to their parent: it records those messages and answers them
// with a value the test chooses.
#pragma once

#include "tests/support/charts/ChartFixture.h"

#include <vector>

namespace chartbuttons {

class ButtonMessageParent : public kvrtest::NotifyRecorder {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    LRESULT answer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER + 29 && message <= WM_USER + 31) {
            messages.push_back({message, wParam, lParam});
            return answer;
        }
        return NotifyRecorder::WindowProc(message, wParam, lParam);
    }
};

// Sends a button's click notification to its chart, as the button does.
inline void ClickButton(CWnd& chart, CWnd* button, UINT id) {
    NMHDR header{button ? button->GetSafeHwnd() : nullptr, id, NM_CLICK};
    chart.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&header));
}

// A child's rectangle in its parent's client coordinates.
inline CRect ChildRect(const CWnd& parent, const CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

} // namespace chartbuttons
