#include "app/shell/TamberView.h"

#include "platform/win/PaintDC.h"

BOOL CTamberView::CreateView(CWnd* frame) {
    return Create(QString(), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, kControlId);
}

LRESULT CTamberView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCancelImportMessage) {
        OnCancelImport();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTamberView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.painter()->fillRect(client.toQRect(), Qt::white);
}
