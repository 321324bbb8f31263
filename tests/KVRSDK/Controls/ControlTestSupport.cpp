/*
 * Helpers for control tests: a parent window that records the notifications it receives, senders
 * for synthetic mouse messages, and comparisons for captured pixels. A test creates a window,
 * sends it clicks, then looks at the recorded codes or at a snapshot.
 */
#include "ControlTestSupport.h"

#include <cstdlib>

namespace kvrtest {

std::vector<UINT> NotifyParentWnd::codes() const {
    std::vector<UINT> result;
    for (const SeenNotify& s : seen)
        result.push_back(s.code);
    return result;
}

BOOL NotifyParentWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
    // The probe runs while the notification is being delivered, so it captures the state at that
    // moment; -1 stands for no probe. Recording comes before the callback, which can therefore
    // already find this entry in seen.
    seen.push_back({header.code, header.idFrom, header.hwndFrom, probe ? probe() : -1});
    if (onNotify)
        onNotify(header);
    *result = 0;
    return TRUE;
}

bool CreateTopLevel(CWnd& window, int width, int height, bool visible) {
    const DWORD style = WS_POPUP | (visible ? WS_VISIBLE : 0);
    return window.CreateEx(0, QString(), QStringLiteral("Top"), style, CRect(0, 0, width, height), nullptr,
                           0) != FALSE;
}

// The casts keep negative coordinates in 16 bits each, so -5 travels as 0xFFFB without disturbing
// the other half.
void SendMouse(CWnd& window, UINT message, CPoint point, UINT flags) {
    window.SendMessage(message, flags,
                       MAKELPARAM(static_cast<WORD>(static_cast<short>(point.x)),
                                  static_cast<WORD>(static_cast<short>(point.y))));
}

void Click(CWnd& window, CPoint point) {
    SendMouse(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, point);
}

void RightClick(CWnd& window, CPoint point) {
    SendMouse(window, WM_RBUTTONDOWN, point, MK_RBUTTON);
    SendMouse(window, WM_RBUTTONUP, point);
}

// Converts to one fixed, non-premultiplied format, whatever the widget's backing store uses.
QImage Snapshot(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Near(QColor actual, QColor expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Red and blue are compared only through green, so they may differ by up to twice the tolerance.
bool IsGrey(QColor color, int tolerance) {
    return std::abs(color.red() - color.green()) <= tolerance &&
           std::abs(color.green() - color.blue()) <= tolerance;
}

} // namespace kvrtest
