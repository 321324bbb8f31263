// The state all windows share: which window holds the mouse capture, the
// main window, and which window shows the cursor that SetCursor sets. Only
// the windows' thread touches it.
#pragma once

#include <QPointer>

class CWnd;

namespace platform::detail {

struct WindowState {
    QPointer<CWnd> capture;
    QPointer<CWnd> mainWindow;
    QPointer<CWnd> cursorWindow; // the window the mouse is being handled for
    QPointer<CWnd> lastFocus;
};

WindowState& windowState();

} // namespace platform::detail
