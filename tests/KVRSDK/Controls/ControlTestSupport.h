// Small helpers of the control tests: a parent window that records the
// notifications of its children, mouse messages sent straight to a window,
// snapshots of a window and pixel comparisons.
#pragma once

#include "platform/win/Wnd.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <vector>

namespace kvrtest {

// What a parent saw of one WM_NOTIFY.
struct SeenNotify {
    UINT code;
    UINT_PTR idFrom;
    HWND hwndFrom;
    int checkInHandler; // what `probe` answered inside the handler, or -1
};

class NotifyParentWnd : public CWnd {
public:
    std::vector<SeenNotify> seen;
    // Asked inside every notification handler, to see the sender's state.
    std::function<int()> probe;
    // Extra work of the handler (calls back into the sender, ...).
    std::function<void(const NMHDR&)> onNotify;

    std::vector<UINT> codes() const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A top-level window of the given client size for the controls to live in.
bool CreateTopLevel(CWnd& window, int width, int height, bool visible = true);

void SendMouse(CWnd& window, UINT message, CPoint point, UINT flags = 0);
// A left click (down and up) at the point.
void Click(CWnd& window, CPoint point);
void RightClick(CWnd& window, CPoint point);

// The window painted now, as 32-bit ARGB.
QImage Snapshot(QWidget& widget);

// Each of red, green and blue within `tolerance` of the expected colour.
bool Near(QColor actual, QColor expected, int tolerance);
bool IsGrey(QColor color, int tolerance = 1);

} // namespace kvrtest
