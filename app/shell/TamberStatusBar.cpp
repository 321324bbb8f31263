#include "app/shell/TamberStatusBar.h"

#include "app/shell/CaptionPainter.h"

#include "KVRSDK/ColorMath.h"

#include "platform/win/PaintDC.h"

BOOL CTamberStatusBar::CreateBar(CWnd* frame) {
    return Create(QString(), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, kHeight), frame, kControlId);
}

void CTamberStatusBar::SetCloudState(int) {}
void CTamberStatusBar::SetNotice(const QString&, int, BOOL) {}
void CTamberStatusBar::SetStatusText(const QString&) {}
void CTamberStatusBar::SetProgress(int, int) {}

void CTamberStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const Gdiplus::Color strip = LightenColor(200, Gdiplus::Color(kFrameBaseColor));
    dc.painter()->fillRect(client.toQRect(), QColor::fromRgba(strip.GetValue()));
}
