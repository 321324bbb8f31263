// The show operations: the picture is prepared (texts, premultiplication) and
// the window opened with it. The window's own handlers are in
// KVRSplashScreenWindow.cpp, the notice variants in KVRSplashNotices.cpp.
#include "KVRSDK/KVRSplashScreen.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/PremultiplyAlpha.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/StringFormat.h"
#include "platform/win/SystemMetrics.h"

namespace {
constexpr float kText1Pixels = 13.0f;
constexpr float kText2Pixels = 10.0f;

// A box without area counts as not set, and DrawTexts then uses its default.
bool IsEmpty(const Gdiplus::RectF& rect) {
    return rect.Width <= 0 || rect.Height <= 0;
}

void DrawText(Gdiplus::Graphics& graphics, const QString& text, float pixels, const Gdiplus::RectF& box,
              Gdiplus::StringAlignment horizontal, const Gdiplus::Color& color) {
    Gdiplus::Font font(L"Arial", pixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(horizontal);
    // Far puts the text against the bottom of the box, so the lower edge decides where it appears.
    format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    Gdiplus::SolidBrush brush(color);
    graphics.DrawString(text, -1, &font, box, &format, &brush);
}
} // namespace

CKVRSplashScreen::CKVRSplashScreen() = default;

CKVRSplashScreen::~CKVRSplashScreen() {
    ReleaseWindow();
}

CKVRSplashWnd& CKVRSplashScreen::Wnd() {
    if (!m_window)
        m_window = std::make_unique<CKVRSplashWnd>(*this);
    return *m_window;
}

// The window was made with a reference to this object, so it has to be destroyed before the object
// goes; the destructor relies on this.
void CKVRSplashScreen::ReleaseWindow() {
    if (WindowExists())
        m_window->DestroyWindow();
    m_window.reset();
}

BOOL CKVRSplashScreen::Show(UINT fadeInMs, UINT fadeOutMs, UINT resourceId, const QString& text1,
                            const QString& text2) {
    // Works as a toggle: while a window is open, the call closes it and returns FALSE without
    // showing the new picture.
    if (WindowExists()) {
        Close();
        return FALSE;
    }
    m_bottomRight = 0;
    m_fadeInMs = fadeInMs;
    m_fadeOutMs = fadeOutMs;
    std::unique_ptr<Gdiplus::Bitmap> picture(LoadPngResource(resourceId));
    if (!picture)
        return FALSE;
    // Drawn before ShowPixels takes its premultiplied copy; text added later would not reach the
    // window.
    DrawTexts(*picture, text1, text2);
    return ShowPixels(picture->qimage(), 0, nullptr);
}

void CKVRSplashScreen::DrawTexts(Gdiplus::Bitmap& picture, const QString& text1, const QString& text2) const {
    const auto w = static_cast<float>(picture.GetWidth());
    const auto h = static_cast<float>(picture.GetHeight());
    Gdiplus::Graphics graphics(&picture);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    if (!text1.isEmpty()) {
        // On a 400 by 300 picture the default box starts at x 20 and is 360 wide and 294 high, so
        // the text ends at x 380 with its bottom at 294.
        const Gdiplus::RectF box =
            IsEmpty(m_text1Rect) ? Gdiplus::RectF(0.05f * w, 0, 0.9f * w, 0.98f * h) : m_text1Rect;
        DrawText(graphics, text1, kText1Pixels, box, Gdiplus::StringAlignmentFar, m_textColor);
    }
    if (!text2.isEmpty()) {
        // On the same 400 by 300 picture this box starts at x 45 and y 9 and is 275 high, which
        // puts the text's bottom at 284.
        const Gdiplus::RectF box =
            IsEmpty(m_text2Rect) ? Gdiplus::RectF(25 + 0.05f * w, 0.03f * h, w, h - 25) : m_text2Rect;
        DrawText(graphics, text2, kText2Pixels, box, Gdiplus::StringAlignmentNear, m_textColor);
    }
}

BOOL CKVRSplashScreen::ShowImage(UINT fadeInMs, UINT fadeOutMs, Gdiplus::Bitmap* picture, BYTE bottomRight) {
    if (!picture)
        return FALSE;
    if (WindowExists()) {
        Close();
        return FALSE;
    }
    m_bottomRight = bottomRight;
    m_fadeInMs = fadeInMs;
    m_fadeOutMs = fadeOutMs;
    // The clone gives ShowPixels 32-bit ARGB whatever the source format, and the caller's bitmap
    // stays its own.
    std::unique_ptr<Gdiplus::Bitmap> copy(picture->Clone(0, 0, static_cast<Gdiplus::INT>(picture->GetWidth()),
                                                         static_cast<Gdiplus::INT>(picture->GetHeight()),
                                                         PixelFormat32bppARGB));
    if (!copy)
        return FALSE;
    return ShowPixels(copy->qimage(), 0, nullptr);
}

BOOL CKVRSplashScreen::ShowFile(UINT fadeInMs, UINT fadeOutMs, const QString& path) {
    if (WindowExists()) {
        Close();
        return FALSE;
    }
    // Stored before loading, so the path stays recorded even when the file cannot be read.
    m_imageFilePath = path;
    Gdiplus::Bitmap picture(path);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return FALSE;
    return ShowImage(fadeInMs, fadeOutMs, &picture, 0);
}

BOOL CKVRSplashScreen::ShowResourcePicture(UINT resourceId) {
    return Show(500, 500, resourceId, QString(), QString());
}

// Posts the message and returns at once, so the window may still exist when the next show call
// comes.
void CKVRSplashScreen::Close() {
    if (WindowExists())
        Wnd().PostMessage(WM_CLOSE);
}

void CKVRSplashScreen::SetPosition(int x, int y) {
    m_x = x;
    m_y = y;
}

void CKVRSplashScreen::SetClickArea(const CRect& area, HWND target, WPARAM value) {
    m_clickArea = area;
    m_clickTarget = target;
    m_clickValue = value;
}

BOOL CKVRSplashScreen::ShowPixels(const QImage& argb, UINT autoCloseMs, const POINT* position) {
    if (argb.isNull())
        return FALSE;
    // A layered window with per-pixel alpha needs colours already multiplied by alpha. The sizes
    // must be set before OpenWindow, which places the window by them.
    m_surface = std::make_unique<Gdiplus::Bitmap>(PremultipliedCopy(argb));
    m_width = argb.width();
    m_height = argb.height();
    m_autoCloseMs = autoCloseMs;
    if (!OpenWindow(position)) {
        m_surface.reset();
        return FALSE;
    }
    return TRUE;
}

// A given position wins, then SetPosition's if both coordinates are 0 or more, then the work area.
// With a work area of 1920 by 1040 from 0, 0 and a 400 by 300 picture, the corner placement is
// 1520, 740 and the centred one 760, 370.
POINT CKVRSplashScreen::WindowPosition(const POINT* position) const {
    if (position)
        return *position;
    if (m_x >= 0 && m_y >= 0)
        return POINT{m_x, m_y};
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (m_bottomRight)
        return POINT{work.right - m_width, work.bottom - m_height};
    return POINT{(work.left + work.right - m_width) / 2, (work.top + work.bottom - m_height) / 2};
}

bool CKVRSplashScreen::OpenWindow(const POINT* position) {
    const POINT at = WindowPosition(position);
    const CRect rect(at.x, at.y, at.x + m_width, at.y + m_height);
    if (!Wnd().CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, QStringLiteral("KVRSplash"),
                        QString(), WS_POPUP, rect, nullptr, 0))
        return false;
    // Present but fully transparent until the fade-in starts.
    UpdateWindow(0);
    Wnd().ShowWindow(SW_SHOWNORMAL);
    // The fade-in starts from a timer message, so it needs a running message loop.
    Wnd().SetTimer(kTimerFadeInStart, 1);
    Wnd().KillTimer(kTimerAutoClose);
    // Counted from the opening, so the fade-in is part of this time; 0 sets no timer.
    if (m_autoCloseMs > 0)
        Wnd().SetTimer(kTimerAutoClose, m_autoCloseMs);
    return true;
}

void CKVRSplashScreen::UpdateWindow(BYTE alpha) {
    if (m_surface)
        Wnd().UpdateLayeredWindow(m_surface->qimage(), alpha);
}
