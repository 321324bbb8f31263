/*
 * Hands out pointers into one static table as cursor handles and remembers the last one set.
 * SetCursor also applies the shape to the window recorded in windowState as handling the mouse.
 * CWaitCursor works apart from this, on the application's stack of override cursors.
 */
#include "platform/win/Cursors.h"

#include "platform/win/Wnd.h"
#include "platform/win/WndState.h"

#include <QApplication>
#include <array>

// Opaque to users of the header; handles for the same id are the same pointer and can be compared.
struct HCURSOR__ {
    SystemCursor id;
    Qt::CursorShape shape;
};

namespace {

// The static array neither moves nor ends before the program does, so handles into it stay valid
// and are not freed.
std::array<HCURSOR__, 12>& sharedCursors() {
    static std::array<HCURSOR__, 12> cursors{{
        {IDC_ARROW, Qt::ArrowCursor},
        {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},
        {IDC_CROSS, Qt::CrossCursor},
        {IDC_SIZENWSE, Qt::SizeFDiagCursor},
        {IDC_SIZENESW, Qt::SizeBDiagCursor},
        {IDC_SIZEWE, Qt::SizeHorCursor},
        {IDC_SIZENS, Qt::SizeVerCursor},
        {IDC_SIZEALL, Qt::SizeAllCursor},
        {IDC_NO, Qt::ForbiddenCursor},
        {IDC_HAND, Qt::PointingHandCursor},
        {IDC_APPSTARTING, Qt::BusyCursor},
    }};
    return cursors;
}

HCURSOR g_current = nullptr;

} // namespace

HCURSOR LoadCursor(void* /*instance*/, SystemCursor id) {
    for (HCURSOR__& cursor : sharedCursors())
        if (cursor.id == id)
            return &cursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = g_current;
    // Remembered even when no window is handling the mouse, so GetCursor still reports it.
    g_current = cursor;
    if (CWnd* window = platform::detail::windowState().cursorWindow) {
        if (cursor)
            window->setCursor(cursor->shape);
        else
            window->setCursor(Qt::BlankCursor);
    }
    return previous;
}

HCURSOR GetCursor() {
    return g_current;
}

namespace platform {
Qt::CursorShape cursorShape(HCURSOR cursor) {
    return cursor ? cursor->shape : Qt::BlankCursor;
}
} // namespace platform

CWaitCursor::CWaitCursor() {
    // Each push is matched by one pop in the destructor, which is why the class cannot be copied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}
void CWaitCursor::Restore() {
    // Replaces the top override instead of pushing, so the destructor's single pop still balances.
    QApplication::changeOverrideCursor(Qt::WaitCursor);
}
