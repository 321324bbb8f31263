// CMainFrame: the program's single top-level window. It paints its whole
// frame itself (green borders, a caption band with the program icon and
// title, four caption buttons of its own), holds the status bar at the
// bottom and the view over the rest, keeps the window at least 1024 × 768,
// stores its rectangle at every close request and lets a running import
// stop before it closes.
#pragma once

#include "app/shell/CaptionButtons.h"
#include "app/shell/TamberStatusBar.h"
#include "app/shell/TamberView.h"

#include "platform/gfx/Bitmap.h"
#include "platform/win/Wnd.h"

#include <memory>

class CKVRSplashScreen;

// Set when closing had to wait for a running import; the view closes the
// frame again once the worker has ended.
extern BOOL g_bCloseRequested;

class CMainFrame : public CWnd {
public:
    static constexpr UINT_PTR kNoticeTimer = 1578;
    static constexpr int kMinWidth = 1024;
    static constexpr int kMinHeight = 768;

    // The splash object whose notice the notice timer closes.
    explicit CMainFrame(CKVRSplashScreen* splash);
    ~CMainFrame() override;

    // Creates the frame (1024 × 768, centred) with its status bar and view.
    BOOL CreateFrame(const QString& title);
    // Sizes the frame to 1024 × 768 from its top-left corner and centres it.
    void SizeAndCentre();

    BOOL m_bDeviceConnected = FALSE;
    CTamberStatusBar& StatusBar() { return m_statusBar; }
    CTamberView* View() const { return m_view.get(); }
    const CCaptionButtons& Buttons() const { return m_buttons; }

protected:
    // The view object; a test may hand in its own.
    virtual std::unique_ptr<CTamberView> MakeView();

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnNcPaint(CDC* dc) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnNcMouseMove(UINT hitTest, CPoint point) override;
    void OnNcLButtonDown(UINT hitTest, CPoint point) override;
    void OnNcLButtonUp(UINT hitTest, CPoint point) override;
    void OnClose() override;
    void OnTimer(UINT_PTR id) override;

private:
    CPoint ToWindow(CPoint screenPoint) const;
    void RepaintNonClient();
    void RunButton(int button);
    void StoreWindowRect();

    CKVRSplashScreen* m_splash;
    CTamberStatusBar m_statusBar;
    std::unique_ptr<CTamberView> m_view;
    CCaptionButtons m_buttons;
    std::unique_ptr<Gdiplus::Bitmap> m_icon;
    bool m_iconLoaded = false;
};
