// The status bar's painting: background and edge, the recorder lamp with its
// text, the path being imported and the notice.
#include "app/shell/DeviceLamp.h"
#include "app/shell/MainFrm.h"
#include "app/shell/StatusBarLook.h"
#include "app/shell/TamberStatusBar.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/StringFormat.h"
#include "platform/win/PaintDC.h"

#include <memory>

using namespace Gdiplus;

namespace {
const Color kBlack(255, 0, 0, 0);
const Color kBlinkColor(255, 139, 0, 0);
constexpr REAL kLampTextSize = 13.0f;
constexpr REAL kStatusTextSize = 11.0f;
constexpr REAL kNoticeTextSize = 13.0f;
// The path keeps a fixed field from x 295 to 595 at any bar width; a longer path is shortened, not
// given more room.
constexpr REAL kStatusTextLeft = 295.0f;
constexpr REAL kStatusTextWidth = 300.0f;
constexpr REAL kNoticeLeft = 10.0f;

REAL f(int value) {
    return static_cast<REAL>(value);
}

// One line, vertically centred, trimmed with a path ellipsis.
StringFormat PathLineFormat() {
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetFormatFlags(StringFormatFlagsLineLimit);
    format.SetTrimming(StringTrimmingEllipsisPath);
    return format;
}

// Draws a light line on the outermost column at each side, a dark one just inside it, and a dark
// line along the bottom between the light columns. OnPaint calls this before it turns antialiasing
// on, so these one-pixel lines are drawn without smoothing.
void PaintBackgroundAndEdge(Graphics& g, int width, int height) {
    SolidBrush background(StatusBarBackground());
    g.FillRectangle(&background, 0, 0, width, height);
    Pen dark(StatusBarDarkEdge()), light(StatusBarLightEdge());
    g.DrawLine(&dark, 1, 0, 1, height);
    g.DrawLine(&light, 0, 0, 0, height);
    g.DrawLine(&dark, width - 2, 0, width - 2, height);
    g.DrawLine(&light, width - 1, 0, width - 1, height);
    g.DrawLine(&dark, 1, height - 1, width - 2, height - 1);
}
} // namespace

void CTamberStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Graphics g(dc.painter());
    PaintBackgroundAndEdge(g, client.Width(), client.Height());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // Lamp and notice are placed from this edge, which leaves the reserved strip at the right end
    // free. With a client 1000 wide and 60 reserved, right is 940.
    const int right = client.Width() - m_reservedWidth;
    PaintLamp(g, right, client.Height());
    PaintStatusText(g, client.Height());
    PaintNotice(g, right, client.Height());
}

void CTamberStatusBar::PaintLamp(Graphics& g, int right, int height) {
    const auto* frame = dynamic_cast<const CMainFrame*>(GetParent());
    // The lamp is chosen afresh at each paint from the globals, so a change in them shows only
    // after the bar is repainted. A parent that is not a CMainFrame counts as not connected.
    const DeviceLamp lamp = ChooseDeviceLamp(g_recorderName, g_statusText, frame && frame->m_bDeviceConnected,
                                             g_languageTable.GetString(IDS_TEXT_DEVICECONNECTED),
                                             g_languageTable.GetString(IDS_TEXT_DEVICENOTCONNECTED));
    std::unique_ptr<Bitmap> picture(LoadPngResource(lamp.picture));
    // A picture that fails to load counts as zero wide, and the text is still drawn.
    const REAL w = picture ? f(static_cast<int>(picture->GetWidth())) : 0.0f;
    // With right 940, height 22 and a picture 22 wide, the lamp starts at 940 - 33 - 22 = 885. The
    // text below is right-aligned in 0 to 885, so it ends where the lamp begins.
    const REAL lampLeft = f(right) - 1.5f * f(height) - w;
    if (picture)
        DrawImageFitted(&g, picture.get(), lampLeft, 0.0f, f(height), f(height), FALSE, FALSE, FALSE);

    // The hint stays set on the shared Graphics, so the path and the notice, painted after the
    // lamp, are drawn with it too.
    g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    const Font font(FontFamily::GenericSansSerif(), kLampTextSize, FontStyleRegular, UnitPixel);
    StringFormat format;
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    SolidBrush black(kBlack);
    g.DrawString(lamp.text, -1, &font, RectF(0.0f, 0.0f, lampLeft, f(height)), &format, &black);
}

void CTamberStatusBar::PaintStatusText(Graphics& g, int height) {
    // The Cancel button's window stands for a visible progress. Once it is gone, a path still held
    // in m_statusText is no longer drawn.
    if (!m_cancelButton.GetSafeHwnd() || m_statusText.isEmpty())
        return;
    const Font font(FontFamily::GenericSansSerif(), kStatusTextSize, FontStyleRegular, UnitPixel);
    const StringFormat format = PathLineFormat();
    SolidBrush black(kBlack);
    g.DrawString(m_statusText, -1, &font, RectF(kStatusTextLeft, 0.0f, kStatusTextWidth, f(height)), &format,
                 &black);
}

void CTamberStatusBar::PaintNotice(Graphics& g, int right, int height) {
    if (m_noticeText.isEmpty())
        return;
    // The copy, not the shown text, marks a blinking notice, which is drawn bold and dark red.
    // While m_noticeText is empty nothing is drawn, even if the copy is set.
    const bool blinking = !m_blinkCopy.isEmpty();
    const Font font(FontFamily::GenericSansSerif(), kNoticeTextSize,
                    blinking ? FontStyleBold : FontStyleRegular, UnitPixel);
    const StringFormat format = PathLineFormat();
    SolidBrush brush(blinking ? kBlinkColor : kBlack);
    // The width is half of right, counted from x 10: with right 940 the notice may reach from 10
    // to 480.
    g.DrawString(m_noticeText, -1, &font, RectF(kNoticeLeft, 0.0f, f(right) / 2.0f, f(height)), &format,
                 &brush);
}
