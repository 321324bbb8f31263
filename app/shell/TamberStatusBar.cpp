// The status bar's calls, children, layout, timers and toggles.
#include "app/shell/TamberStatusBar.h"

#include "app/shell/StatusBarLook.h"
#include "app/shell/Tamber.h"
#include "app/shell/TamberView.h"

#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/format/NumberText.h"

#include <QThread>
#include <algorithm>
#include <limits>

namespace {
// The message that runs the calls posted from other threads.
constexpr UINT kRunPostedCallsMessage = WM_USER + 240;

constexpr UINT kSpeakerPicture = 459;
constexpr UINT kMutedSpeakerPicture = 460;
constexpr UINT kPlainCloud = 1719;
constexpr UINT kCrossedOutCloud = 1720;
constexpr UINT kTickedCloud = 1721;
// The frame index is added to this id, so the four pictures must keep consecutive ids: 1722 to
// 1725 here and 1726 to 1729 for the rising arrow.
constexpr UINT kFallingArrowCloud = 1722; // the first of four frames
constexpr UINT kRisingArrowCloud = 1726;  // the first of four frames
constexpr int kCloudFrames = 4;

constexpr int kCloudUploading = 2;
constexpr int kCloudDownloading = 3;

const QString kDisableSound = QStringLiteral("DisableSound");

bool IsAnimated(int state) {
    return state == kCloudUploading || state == kCloudDownloading;
}

// State 2 at frame 3 gives 1726 + 3 = 1729; state 3 at frame 0 gives 1722. Call it only for states
// IsAnimated accepts, since any state other than 2 is taken as a download.
UINT AnimationPicture(int state, int frame) {
    return (state == kCloudUploading ? kRisingArrowCloud : kFallingArrowCloud) + static_cast<UINT>(frame);
}

// State 0 and any unknown value share the crossed-out cloud.
UINT StillPicture(int state) {
    switch (state) {
    case 1:
        return kPlainCloud;
    case 4:
        return kTickedCloud;
    default:
        return kCrossedOutCloud;
    }
}

// Seconds as timer milliseconds, kept inside what a timer takes.
UINT TimerMs(int seconds) {
    // Widened before the multiplication, because 3,000,000 seconds make 3,000,000,000 ms, too much
    // for an int; the next line cuts that to 2,147,483,647. Negative seconds become 0.
    const long long ms = static_cast<long long>(std::max(seconds, 0)) * 1000;
    return static_cast<UINT>(std::min<long long>(ms, std::numeric_limits<int>::max()));
}

// The rectangle is empty because OnSize places both toggles.
void CreateToggle(CKVRToggle& toggle, CWnd* bar, UINT id, UINT picture, UINT checkedPicture) {
    toggle.Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), bar,
                  id);
    toggle.SetImages(picture, checkedPicture, FALSE);
    toggle.SetColor(StatusBarBackground(), FALSE);
}
} // namespace

CTamberStatusBar::CTamberStatusBar() = default;

// Destroys the window while the toggles, the queue and its lock still exist, since OnDestroy uses
// them all.
CTamberStatusBar::~CTamberStatusBar() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTamberStatusBar::CreateBar(CWnd* frame) {
    return Create(QString(), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, kHeight), frame, kControlId);
}

// --- calls from any thread ---

bool CTamberStatusBar::PostedToUiThread(std::function<void()> call) {
    // On the bar's own thread this returns false and the caller carries on with its work. On
    // another thread the call is queued and true tells the caller to return at once. The queued
    // call later enters the same method on the bar's thread, where this test lets it through.
    if (QThread::currentThread() == thread())
        return false;
    {
        // Guards only the queue and is released before the message is posted.
        std::lock_guard guard(m_postedLock);
        m_postedCalls.push_back(std::move(call));
    }
    // A bar without a window drops the call when it is destroyed.
    PostMessage(kRunPostedCallsMessage);
    return true;
}

// The first message runs everything queued so far, in posting order; messages that follow may find
// the queue empty and then do nothing. The queue is swapped out under the lock and run without it,
// so other threads can go on posting while a slow call runs.
void CTamberStatusBar::RunPostedCalls() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard guard(m_postedLock);
        calls.swap(m_postedCalls);
    }
    for (const auto& call : calls)
        call();
}

LRESULT CTamberStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunPostedCallsMessage) {
        RunPostedCalls();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTamberStatusBar::SetStatusText(const QString& text) {
    // The text is captured by value, because the caller's string may be gone when the call runs.
    if (PostedToUiThread([this, text] { SetStatusText(text); }))
        return;
    m_statusText = text;
    Invalidate(FALSE);
}

void CTamberStatusBar::SetNotice(const QString& text, int seconds, BOOL blink) {
    if (PostedToUiThread([this, text, seconds, blink] { SetNotice(text, seconds, blink); }))
        return;
    // An empty text ends any notice, plain or blinking, and stops both timers.
    if (text.isEmpty()) {
        KillTimer(kNoticeTimer);
        KillTimer(kBlinkTimer);
        m_noticeText.clear();
        m_blinkCopy.clear();
    } else {
        m_noticeText = text;
        // Just one of the two timers runs at a time. For a plain notice seconds is how long it
        // stays; for a blinking one it is the time between changes, and the blinking lasts until
        // another notice or an empty text replaces it.
        const UINT_PTR running = blink ? kBlinkTimer : kNoticeTimer;
        KillTimer(blink ? kNoticeTimer : kBlinkTimer);
        // OnTimerBlink clears m_noticeText for the dark phase, so it needs this second copy to
        // bring the text back.
        m_blinkCopy = blink ? text : QString();
        SetTimer(running, TimerMs(seconds));
    }
    Invalidate(FALSE);
}

void CTamberStatusBar::SetCloudState(int state) {
    if (PostedToUiThread([this, state] { SetCloudState(state); }))
        return;
    // Without a toggle the state is dropped, not kept for later.
    if (!m_cloudToggle.GetSafeHwnd())
        return;
    m_cloudState = state;
    ShowCloudState(state);
}

void CTamberStatusBar::ShowCloudState(int state) {
    // Setting an animated state again restarts it at frame 0, and SetTimer with the same id
    // replaces the running timer rather than adding one.
    if (IsAnimated(state)) {
        m_animationFrame = 0;
        ShowCloudPicture(AnimationPicture(state, 0));
        SetTimer(kCloudTimer, kCloudFrameMs);
    } else {
        KillTimer(kCloudTimer);
        ShowCloudPicture(StillPicture(state));
    }
}

void CTamberStatusBar::ShowCloudPicture(UINT picture) {
    m_cloudPicture = picture;
    m_cloudToggle.SetImages(picture, picture, TRUE);
}

// --- progress ---

void CTamberStatusBar::SetProgress(CWnd* owner, int range, int position) {
    m_progressOwner = owner;
    // A negative range ends the progress display and removes its controls; 0 and above show it.
    if (range < 0) {
        DestroyProgressControls();
        Invalidate(FALSE);
        return;
    }
    // The Cancel button stands for both controls, which are created and destroyed together, so
    // later calls only move the bar.
    if (!m_cancelButton.GetSafeHwnd()) {
        CreateProgressControls();
        Invalidate(FALSE);
    }
    // Capped before the cast, since a larger int would lose its upper bits in a WORD.
    m_progress.SetRange(0, static_cast<WORD>(std::min(range, kMaxProgressRange)));
    m_progress.SetPos(position);
}

// Takes its numbers in the opposite order to the other overload: SetProgress(5, 100) becomes range
// 100, position 5. If the parent is not the main frame there is no owner, and Cancel then reaches
// nobody.
void CTamberStatusBar::SetProgress(int position, int range) {
    auto* frame = dynamic_cast<CMainFrame*>(GetParent());
    SetProgress(frame ? frame->View() : nullptr, range, position);
}

void CTamberStatusBar::CreateProgressControls() {
    CRect client;
    GetClientRect(&client);
    // With the client area starting at 0, the progress bar runs from 7 to 187 and the button from
    // 193 to 293, 6 pixels further on and reaching one pixel lower.
    CRect bar(client.left + 7, client.top + 1, client.right - 1, client.bottom - 2);
    bar.right = bar.left + 180;
    m_progress.Create(WS_CHILD | WS_VISIBLE, bar, this, kProgressId);
    CRect button = bar;
    button.OffsetRect(bar.Width() + 6, 0);
    button.bottom += 1;
    button.right = button.left + 100;
    m_cancelButton.Create(g_languageTable.GetString(IDS_BTN_CANCEL), WS_CHILD | WS_VISIBLE, button, this,
                          kCancelButtonId);
    m_cancelButton.SetFont(font(), FALSE);
}

void CTamberStatusBar::DestroyProgressControls() {
    if (m_cancelButton.GetSafeHwnd())
        m_cancelButton.DestroyWindow();
    if (m_progress.GetSafeHwnd())
        m_progress.DestroyWindow();
}

void CTamberStatusBar::OnCancelImport() {
    // SendMessage returns only after the owner has handled the request.
    if (m_progressOwner)
        m_progressOwner->SendMessage(CTamberView::kCancelImportMessage, 0, 0);
}

// --- creation, layout, destruction ---

int CTamberStatusBar::OnCreate(LPCREATESTRUCT createStruct) {
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    // Set before any progress is shown, because the Cancel button takes its font from the bar.
    setFont(StatusBarFont());
    CreateToggle(m_soundToggle, this, kSoundToggleId, kSpeakerPicture, kMutedSpeakerPicture);
    const QString section = QString::fromLatin1(kProductSection);
    // Only sets the toggle's look from the stored value; the sound itself is muted at start-up by
    // the application object.
    if (platform::format::LeadingInteger(RegReadString(kDisableSound, section)) != 0)
        m_soundToggle.SetCheck(1);
    // The stored cloud state stays 0 until the first SetCloudState.
    CreateToggle(m_cloudToggle, this, kCloudToggleId, kPlainCloud, kPlainCloud);
    m_cloudPicture = kPlainCloud;
    return 0;
}

void CTamberStatusBar::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // For a bar 1000 wide and 20 high the cloud toggle takes 960 to 980 and the sound toggle 937
    // to 957, with a gap of 3 between them and the last 20 pixels left free. Without a cloud
    // toggle the sound toggle moves into its place. m_reservedWidth adds one bar height per
    // toggle, here 40.
    const int right = cx, bottom = cy, height = cy;
    m_reservedWidth = 0;
    int offset = 0;
    if (m_cloudToggle.GetSafeHwnd()) {
        m_cloudToggle.MoveWindow(CRect(right - 2 * height, 0, right - height, bottom - 1));
        m_reservedWidth += height;
        offset = height + 3;
    }
    if (m_soundToggle.GetSafeHwnd()) {
        m_soundToggle.MoveWindow(CRect(right - 2 * height - offset, 0, right - height - offset, bottom - 1));
        m_reservedWidth += height;
    }
}

void CTamberStatusBar::OnDestroy() {
    CWnd::OnDestroy();
    KillTimer(kNoticeTimer);
    KillTimer(kBlinkTimer);
    KillTimer(kCloudTimer);
    m_soundToggle.DestroyWindow();
    m_cloudToggle.DestroyWindow();
    DestroyProgressControls();
    // Other threads may still be posting, so even this last clearing needs the lock.
    std::lock_guard guard(m_postedLock);
    m_postedCalls.clear();
}

// --- timers ---

void CTamberStatusBar::OnTimer(UINT_PTR id) {
    if (id == kNoticeTimer)
        OnTimerNotice();
    else if (id == kBlinkTimer)
        OnTimerBlink();
    else if (id == kCloudTimer)
        OnTimerCloud();
    CWnd::OnTimer(id);
}

void CTamberStatusBar::OnTimerNotice() {
    // A window timer repeats until it is killed; this one must fire only once.
    KillTimer(kNoticeTimer);
    m_noticeText.clear();
    Invalidate(FALSE);
}

void CTamberStatusBar::OnTimerBlink() {
    if (m_noticeText.isEmpty())
        m_noticeText = m_blinkCopy;
    else
        m_noticeText.clear();
    Invalidate(FALSE);
}

void CTamberStatusBar::OnTimerCloud() {
    // Catches a tick that was already under way when the state changed to a still one.
    if (!IsAnimated(m_cloudState)) {
        KillTimer(kCloudTimer);
        return;
    }
    // Wraps from frame 3 back to 0.
    m_animationFrame = (m_animationFrame + 1) % kCloudFrames;
    if (m_cloudToggle.GetSafeHwnd())
        ShowCloudPicture(AnimationPicture(m_cloudState, m_animationFrame));
}

// --- toggles and the Cancel button ---

BOOL CTamberStatusBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK) {
        // Matching clicks are answered here with result 0 and TRUE, so the base class does not see
        // them; everything else goes on to it.
        if (header->idFrom == kSoundToggleId) {
            OnSoundToggle();
            *result = 0;
            return TRUE;
        }
        if (header->idFrom == kCloudToggleId) {
            OnCloudToggle();
            *result = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CTamberStatusBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word carries the control's id and the high word the notification code, so both have
    // to match.
    if (LOWORD(wParam) == kCancelButtonId && HIWORD(wParam) == BN_CLICKED) {
        OnCancelImport();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CTamberStatusBar::PlayClick() {
    g_clickSound.Play();
}

void CTamberStatusBar::MuteClicks(BOOL mute) {
    g_clickSound.SetMute(mute);
}

void CTamberStatusBar::OnSoundToggle() {
    const QString section = QString::fromLatin1(kProductSection);
    // The user hears the switch itself both ways: the click before muting,
    // after unmuting.
    if (m_soundToggle.GetCheck() == 1) {
        // Stored as well as applied, so that the next start reads the same choice.
        RegWriteString(kDisableSound, QStringLiteral("1"), section);
        PlayClick();
        MuteClicks(TRUE);
    } else {
        RegWriteString(kDisableSound, QStringLiteral("0"), section);
        MuteClicks(FALSE);
        PlayClick();
    }
}

void CTamberStatusBar::OnCloudToggle() {
    // The bar's parent, not the bar itself, becomes the parent of the dialog.
    theApp.RunCloudSettings(GetParent());
}
