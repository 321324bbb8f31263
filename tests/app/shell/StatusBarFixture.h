// A status bar of 800 pixels in a plain parent on the test clock, with the
// click sound replaced by a log, and the owner its Cancel request reaches.
#pragma once

#include "ShellFixture.h"

#include "app/shell/TamberStatusBar.h"

#include "platform/win/TimerService.h"

#include <QImage>
#include <functional>
#include <vector>

namespace kvrtest {

class ListeningStatusBar : public CTamberStatusBar {
public:
    std::vector<QString> sounds; // "click", "mute", "unmute" in their order

protected:
    void PlayClick() override { sounds.push_back(QStringLiteral("click")); }
    void MuteClicks(BOOL mute) override {
        sounds.push_back(mute ? QStringLiteral("mute") : QStringLiteral("unmute"));
    }
};

class CancelOwner : public CWnd {
public:
    int cancels = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTamberView::kCancelImportMessage && wParam == 0 && lParam == 0)
            ++cancels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class StatusBarTest : public ShellTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kH = CTamberStatusBar::kHeight;

    void SetUp() override;
    void TearDown() override;
    // Creates the bar in the parent and gives it its width.
    void CreateBar();
    QImage Picture();
    // A left click in the middle of a child window of the bar.
    void ClickChild(UINT id);
    CWnd* Child(UINT id) const { return bar.GetDlgItem(static_cast<int>(id)); }

    platform::ManualClockScope clock;
    CWnd parent;
    CancelOwner owner;
    ListeningStatusBar bar;
};

// Pixels of the picture inside the rectangle that satisfy the test.
int CountPixels(const QImage& picture, const QRect& area, bool (*test)(QRgb));
bool IsDarkRed(QRgb pixel);
bool IsDark(QRgb pixel);
// Runs the event loop until `done` holds or a generous bound of rounds
// passes; answers whether `done` held.
bool ProcessUntil(const std::function<bool()>& done);

} // namespace kvrtest
