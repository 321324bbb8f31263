// CKVRSplashScreen: a picture shown as a borderless, per-pixel transparent
// window on top of all others, fading in and out. One object shows the
// start-up splash (a picture with a version text and two notice lines), the
// about display and every short notice. A left click fades the window out;
// holding the right button on it for 15 seconds replaces the picture by the
// artwork at full opacity, and releasing it earlier closes the window at once.
//
// The window lives on the user-interface thread like every window here; its
// fades run on window timers stepped by the elapsed GetTickCount time, so a
// late step jumps ahead.
#pragma once

#include "KVRSDK/KVRSplashWnd.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/GdiplusTypes.h"
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QString>
#include <memory>

class CKVRSplashScreen {
public:
    // Timers of the window.
    static constexpr UINT_PTR kTimerFadeInStart = 0;
    static constexpr UINT_PTR kTimerFadeInStep = 1;
    static constexpr UINT_PTR kTimerFadeOutStep = 2;
    static constexpr UINT_PTR kTimerRightHold = 3;
    static constexpr UINT_PTR kTimerAutoClose = 4;
    static constexpr UINT kRightHoldMs = 15000;
    // Posted to the click target on a left click inside the click area.
    static constexpr UINT kClickMessage = WM_USER + 29;

    CKVRSplashScreen();
    ~CKVRSplashScreen();
    CKVRSplashScreen(const CKVRSplashScreen&) = delete;
    CKVRSplashScreen& operator=(const CKVRSplashScreen&) = delete;

    // The PNG resource picture with text 1 (13 px, bottom right) and text 2
    // (10 px, bottom left; a line feed makes two lines), each drawn only when
    // not empty. FALSE when the picture does not load. Every show answers
    // FALSE and fades the shown window out when a window already exists.
    BOOL Show(UINT fadeInMs, UINT fadeOutMs, UINT resourceId, const QString& text1, const QString& text2);
    // A copy of the caller's picture (the caller keeps its own), centred in
    // the work area or in its bottom-right corner. FALSE for a null picture.
    BOOL ShowImage(UINT fadeInMs, UINT fadeOutMs, Gdiplus::Bitmap* picture, BYTE bottomRight);
    // The picture of an image file, shown as ShowImage does, centred.
    BOOL ShowFile(UINT fadeInMs, UINT fadeOutMs, const QString& path);
    // The resource picture without texts, fading 500 ms in and out.
    BOOL ShowResourcePicture(UINT resourceId);
    // The text in a rounded frame of the notice size, until it is closed.
    BOOL ShowTextNotice(const QString& text);
    // The same, closing itself after `timeoutMs`.
    BOOL ShowTimedNotice(const QString& text, UINT timeoutMs);
    // The text in a rounded frame just large enough for it, centred over the
    // window, closing itself after `timeoutMs`.
    BOOL ShowNoticeAtWindow(const QString& text, CWnd* window, UINT timeoutMs);
    // Starts the fade-out of the shown window (posts WM_CLOSE to it).
    void Close();

    // Layout rectangles of the two texts; an empty one keeps the default.
    void SetText1Rect(const Gdiplus::RectF& rect) { m_text1Rect = rect; }
    void SetText2Rect(const Gdiplus::RectF& rect) { m_text2Rect = rect; }
    void SetTextColor(const Gdiplus::Color& color) { m_textColor = color; }
    // An explicit screen position, used when both values are 0 or more.
    void SetPosition(int x, int y);
    // A left click inside `area` (client coordinates) also posts
    // kClickMessage with `value` to `target`.
    void SetClickArea(const CRect& area, HWND target, WPARAM value);

    // The window object (its handle is null while no window is shown). It
    // is made on first use, so the splash object may exist before the
    // application does.
    CWnd& Window() { return Wnd(); }
    bool WindowExists() const { return m_window && m_window->GetSafeHwnd() != nullptr; }
    // Destroys the window and its object; before the application ends.
    void ReleaseWindow();
    // The picture the window shows, premultiplied ARGB; null without window.
    const Gdiplus::Bitmap* Surface() const { return m_surface.get(); }
    bool ArtworkShown() const { return m_artwork != 0; }

private:
    friend class CKVRSplashWnd;

    // Paints the artwork over the whole surface; the caller updates the
    // window.
    void PaintArtwork();

    CKVRSplashWnd& Wnd();

    // The premultiplied copy of the ARGB pixels becomes the surface and the
    // window opens with it, transparent, its fade-in about to start.
    BOOL ShowPixels(const QImage& argb, UINT autoCloseMs, const POINT* position);
    BOOL ShowNotice(const QString& text, int width, int height, UINT autoCloseMs, const POINT* position);
    bool OpenWindow(const POINT* position);
    POINT WindowPosition(const POINT* position) const;
    void DrawTexts(Gdiplus::Bitmap& picture, const QString& text1, const QString& text2) const;
    void UpdateWindow(BYTE alpha);

    // The window procedure's handlers (CKVRSplashWnd forwards them).
    void OnTimer(UINT_PTR id);
    void OnFadeInStep();
    void OnFadeOutStep();
    void OnRightHold();
    void OnClose();
    void OnLButtonDown(CPoint point);
    void OnRButtonDown();
    void OnRButtonUp();
    void OnDestroy();
    DWORD ElapsedSinceFadeStart() const;

    UINT m_fadeInMs = 0;
    UINT m_fadeOutMs = 0;
    QString m_imageFilePath;
    BYTE m_artwork = 0; // set once the right-button hold has shown the artwork
    Gdiplus::RectF m_text1Rect;
    Gdiplus::RectF m_text2Rect;
    Gdiplus::Color m_textColor{255, 0, 0, 0};
    std::unique_ptr<CKVRSplashWnd> m_window;
    // The surface every window update shows: premultiplied ARGB of the
    // window's size, freed when the window is destroyed.
    std::unique_ptr<Gdiplus::Bitmap> m_surface;
    int m_width = 0;
    int m_height = 0;
    int m_x = -1;
    int m_y = -1;
    DWORD m_fadeStart = 0;
    UINT m_autoCloseMs = 0;
    BYTE m_bottomRight = 0;
    CRect m_clickArea{0, 0, 0, 0};
    HWND m_clickTarget = nullptr;
    WPARAM m_clickValue = 0;
};
