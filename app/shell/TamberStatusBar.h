// CTamberStatusBar: the strip at the bottom of the main frame. From left to
// right it shows the import progress with its Cancel button and the path
// being imported, a notice that other parts post for some seconds, the
// recorder's lamp with its text, and at the right end the sound toggle
// (mutes the click sound) and the cloud toggle (shows the state of the cloud
// exchange and opens its settings). It paints its whole client area itself.
//
// Threads: SetStatusText, SetNotice and SetCloudState may be called from any
// thread. Off the user-interface thread they post themselves to it, in the
// order of the calls; the texts, the cloud state, the animation frame and
// the bar's timers are touched only on the user-interface thread.
#pragma once

#include "KVRSDK/Controls/KVRToggle.h"

#include "platform/win/Button.h"
#include "platform/win/ProgressCtrl.h"
#include "platform/win/Wnd.h"

#include <QString>
#include <deque>
#include <functional>
#include <mutex>

class CTamberStatusBar : public CWnd {
public:
    static constexpr int kHeight = 22;
    static constexpr UINT kControlId = 59393;
    static constexpr UINT kCancelButtonId = 409;
    static constexpr UINT kProgressId = 410;
    static constexpr UINT kSoundToggleId = 461;
    static constexpr UINT kCloudToggleId = 1712;
    // Timers: the end of a timed notice, the blinking and the cloud animation.
    static constexpr UINT_PTR kNoticeTimer = 1;
    static constexpr UINT_PTR kBlinkTimer = 2;
    static constexpr UINT_PTR kCloudTimer = 3;
    static constexpr UINT kCloudFrameMs = 300;
    // The largest progress range: the control's range is 16 bits wide.
    static constexpr int kMaxProgressRange = 65535;

    CTamberStatusBar();
    ~CTamberStatusBar() override;

    BOOL CreateBar(CWnd* frame);

    // Cloud state 0 (no exchange), 1 (idle), 2 (uploading), 3 (downloading)
    // or 4 (a cycle has finished); any other value shows like 0. Ignored
    // while the cloud toggle has no window.
    void SetCloudState(int state);
    // Shows the text for `seconds`, or with `blink` shows and hides it in
    // turns of `seconds` each until replaced; an empty text removes the
    // notice.
    void SetNotice(const QString& text, int seconds, BOOL blink);
    // The path the import worker is working on, shown beside the progress.
    void SetStatusText(const QString& text);
    // On the user-interface thread. Stores the owner (it receives the Cancel
    // request); a range below 0 removes the progress and its Cancel button,
    // 0 or more shows them with the position in 0..range (a range beyond
    // 65535 counts as 65535).
    void SetProgress(CWnd* owner, int range, int position);
    // The same with the frame's view as the owner.
    void SetProgress(int position, int range);
    // The Cancel button: sends WM_USER+102 to the stored owner, if any.
    void OnCancelImport();

    // What the bar holds, read on the user-interface thread.
    QString NoticeText() const { return m_noticeText; }
    bool IsNoticeBlinking() const { return !m_blinkCopy.isEmpty(); }
    QString StatusText() const { return m_statusText; }
    int CloudState() const { return m_cloudState; }
    int AnimationFrame() const { return m_animationFrame; }
    // The picture the cloud toggle shows; 0 before the first one is set.
    UINT CloudPicture() const { return m_cloudPicture; }
    CWnd* ProgressOwner() const { return m_progressOwner; }
    int ReservedWidth() const { return m_reservedWidth; }

protected:
    // The click sound of the program; a test may listen instead.
    virtual void PlayClick();
    virtual void MuteClicks(BOOL mute);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Runs the call here on the user-interface thread, or posts it there.
    bool PostedToUiThread(std::function<void()> call);
    void RunPostedCalls();
    void ShowCloudState(int state);
    void ShowCloudPicture(UINT picture);
    void CreateProgressControls();
    void DestroyProgressControls();
    void OnSoundToggle();
    void OnCloudToggle();
    void OnTimerNotice();
    void OnTimerBlink();
    void OnTimerCloud();
    // The painting, in its order.
    void PaintLamp(Gdiplus::Graphics& g, int right, int height);
    void PaintStatusText(Gdiplus::Graphics& g, int height);
    void PaintNotice(Gdiplus::Graphics& g, int right, int height);

    CButton m_cancelButton;
    CKVRToggle m_soundToggle;
    CKVRToggle m_cloudToggle;
    int m_cloudState = 0;
    int m_animationFrame = 0;
    int m_reservedWidth = 0;
    CProgressCtrl m_progress;
    CWnd* m_progressOwner = nullptr;
    QString m_statusText;
    QString m_noticeText;
    QString m_blinkCopy;
    UINT m_cloudPicture = 0;

    std::mutex m_postedLock;
    std::deque<std::function<void()>> m_postedCalls;
};
