// The notice variants of the splash object: a text drawn in a rounded frame
// and shown on the splash window. Their size, look and margins are fixed
// here.
#include "KVRSDK/KVRSplashScreen.h"

#include "KVRSDK/NoticePicture.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"

#include <cmath>

namespace {
constexpr int kNoticeWidth = 300;
constexpr int kNoticeHeight = 100;
// Room around a measured text in a notice fitted to it.
constexpr int kFittedMarginX = 20;
constexpr int kFittedMarginY = 12;
constexpr UINT kNoticeFadeMs = 500;
const NoticeLook kNoticeLook{Gdiplus::Color(51, 181, 162), Gdiplus::Color(255, 255, 255),
                             Gdiplus::Color(0, 0, 0), Gdiplus::StringAlignmentCenter};

// The 1 x 1 bitmap only supplies a Graphics to measure with. Measuring from a point instead of a
// box sets no width limit, so a long line is not wrapped.
Gdiplus::SizeF MeasureNoticeText(const QString& text) {
    Gdiplus::Bitmap scratch(1, 1, PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&scratch);
    Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), kNoticeFontPixels, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    Gdiplus::RectF bounds;
    graphics.MeasureString(text, -1, &font, Gdiplus::PointF(0, 0), &bounds);
    return Gdiplus::SizeF(bounds.Width, bounds.Height);
}
} // namespace

BOOL CKVRSplashScreen::ShowTextNotice(const QString& text) {
    return ShowNotice(text, kNoticeWidth, kNoticeHeight, 0, nullptr);
}

BOOL CKVRSplashScreen::ShowTimedNotice(const QString& text, UINT timeoutMs) {
    return ShowNotice(text, kNoticeWidth, kNoticeHeight, timeoutMs, nullptr);
}

BOOL CKVRSplashScreen::ShowNoticeAtWindow(const QString& text, CWnd* window, UINT timeoutMs) {
    const Gdiplus::SizeF textSize = MeasureNoticeText(text);
    // Rounded up before the margins are added, so the measured text fits: 150.2 by 17.5 gives 151
    // + 40 = 191 by 18 + 24 = 42.
    const int width = static_cast<int>(std::ceil(textSize.Width)) + 2 * kFittedMarginX;
    const int height = static_cast<int>(std::ceil(textSize.Height)) + 2 * kFittedMarginY;
    // Without a usable window the notice keeps its fitted size and takes the usual splash
    // position.
    if (!window || !window->GetSafeHwnd())
        return ShowNotice(text, width, height, timeoutMs, nullptr);
    CRect over;
    window->GetWindowRect(&over);
    // Centres the notice on the window: with a left edge of 100 and a width of 400, a notice 191
    // wide starts at 100 + 104 = 204.
    const POINT at{over.left + (over.Width() - width) / 2, over.top + (over.Height() - height) / 2};
    return ShowNotice(text, width, height, timeoutMs, &at);
}

BOOL CKVRSplashScreen::ShowNotice(const QString& text, int width, int height, UINT autoCloseMs,
                                  const POINT* position) {
    // A call while a window is open only closes it; the new text is not shown and the caller has
    // to ask again.
    if (WindowExists()) {
        Close();
        return FALSE;
    }
    const std::unique_ptr<Gdiplus::Bitmap> picture =
        DrawNoticePicture(text, kNoticeLook, static_cast<float>(width), static_cast<float>(height));
    if (!picture)
        return FALSE;
    // Clears a corner placement left by ShowImage, which would otherwise move a notice that has no
    // position of its own.
    m_bottomRight = 0;
    m_fadeInMs = kNoticeFadeMs;
    m_fadeOutMs = kNoticeFadeMs;
    return ShowPixels(picture->qimage(), autoCloseMs, position);
}
