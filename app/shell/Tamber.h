// CTamberApp: the one application object of Quorvane. It owns the splash and
// notice window, the update checker, the main frame and the cloud thread's
// stop flag, and runs the start-up (InitInstance) and the final clean-up
// (ExitInstance). Constructing it starts nothing.
#pragma once

#include "app/online/CloudThread.h"
#include "app/online/UpdateCheck.h"
#include "app/shell/MainFrm.h"

#include "KVRSDK/KVRSplashScreen.h"

#include "platform/gfx/Color.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

class CTamberApp {
public:
    CTamberApp();
    ~CTamberApp();
    CTamberApp(const CTamberApp&) = delete;
    CTamberApp& operator=(const CTamberApp&) = delete;

    // TRUE lets the message loop run; FALSE ends the program at once.
    BOOL InitInstance();
    // Stops the cloud thread and the libraries. A cloud thread that has not
    // ended after both waits is logged and the process ends at once,
    // leaving libcurl to it.
    int ExitInstance();

    // The splash picture of the current language with the version text and
    // the two notice lines.
    void ShowSplash();
    void ShowSplashBitmap(UINT pictureId);
    // A short notice drawn as a picture on the splash window; timeoutMs 0
    // leaves it up. alignment: 0 near, 1 centre, 2 far.
    void ShowNotice(UINT textId, const Gdiplus::Color& border, const Gdiplus::Color& fill,
                    const Gdiplus::Color& textColor, UINT timeoutMs, float width, float height,
                    int alignment);
    void ShowNoticeText(const QString& text, const Gdiplus::Color& border, const Gdiplus::Color& fill,
                        const Gdiplus::Color& textColor, UINT timeoutMs, float width, float height,
                        int alignment);

    // The splash picture of a language code (case-sensitive); 917 for any
    // other code.
    static UINT SplashPictureId(const QString& languageCode);
    // "ver. <build>" of the program folder's version file.
    static QString VersionText(const QString& programFolder);
    // "<program folder>/Quorvane.version".
    static QString VersionFilePath(const QString& programFolder);

    CMainFrame* MainFrame() const { return m_frame.get(); }

    // The cloud settings, from the status bar's cloud toggle and the
    // settings menu: runs the dialog and, unless it answers 0, stops the
    // exchange and starts it again with the dialog's key after OK or with
    // the stored key after Cancel (a key the user rejected is never used).
    void RunCloudSettings(CWnd* parent);

    // The cloud thread and its stop flag.
    CCloudThread m_cloud;
    CKVRSplashScreen m_splash;
    // The device kinds whose records this edition lists: 19, 1, 0, 11. The
    // patient store, a lower layer, holds the list; this names the same one.
    const std::vector<int>& m_recordKinds;
    CKVRUpdateCheck m_updateCheck;

protected:
    // The frame object; a test may hand in its own.
    virtual std::unique_ptr<CMainFrame> MakeFrame();
    // Lets timers and paints run (the splash keeps fading), no input.
    virtual void LetEventsRun();
    // The update check; TRUE when an installer was handed over.
    virtual BOOL RunUpdateCheck();
    // The cloud settings dialog: its answer (0: it did not open, IDOK,
    // IDCANCEL) and the key its field held when it closed.
    virtual INT_PTR RunCloudDialog(CWnd* parent, QString& key);
    // Starts the exchange with the key (StartCloudExchange).
    virtual void StartCloud(const QString& key);

    // How long a stop waits for the cloud thread, in two waits (the second
    // only when the first has run out): at the exit and before a restart
    // from the cloud settings.
    std::chrono::milliseconds m_cloudFirstWait = kCloudStopWait;
    std::chrono::milliseconds m_cloudSecondWait = kCloudExitSecondWait;

private:
    void WriteRegistryDefaults();
    void OpenClickSound();
    bool UpdateHandedOver();
    void PlaceFrame();

    std::unique_ptr<CMainFrame> m_frame;
    bool m_curlStarted = false;
};

// The application object.
extern CTamberApp theApp;
