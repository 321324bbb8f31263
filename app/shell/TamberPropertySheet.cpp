#include "app/shell/TamberPropertySheet.h"

#include "platform/win/PaintDC.h"

CTamberPropertySheet::CTamberPropertySheet(const QString& caption, UINT firstPage)
    : m_caption(caption), m_firstPage(firstPage) {}

BOOL CTamberPropertySheet::CreateSheet(CWnd* view) {
    return Create(QString(), m_caption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), view, 0);
}

void CTamberPropertySheet::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.painter()->fillRect(client.toQRect(), Qt::white);
}
