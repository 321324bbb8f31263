#include "app/shell/LeftWnd.h"

#include "platform/win/PaintDC.h"

BOOL CLeftWnd::CreatePane(CWnd* view) {
    return Create(QString(), QStringLiteral("LeftWnd"), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(),
                  view, kControlId);
}

void CLeftWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.painter()->fillRect(client.toQRect(), Qt::white);
}

int CLeftWnd::TrackExaminationMenu(CExaminationPosition*) {
    return 0;
}

void CLeftWnd::OnPrintReport() {}
