// Notices, paths and cloud states called from two threads at once while the
// bar repaints: every call reaches the bar on its own thread, in order, and
// the last calls win.
#include "StatusBarFixture.h"

#include <QCoreApplication>
#include <atomic>
#include <thread>

namespace {

using kvrtest::StatusBarTest;

TEST_F(StatusBarTest, CallsFromOtherThreadsArriveInOrderWhileTheBarRepaints) {
    CreateBar();
    bar.SetProgress(&owner, 100, 50); // so that the paints show the path too
    constexpr int kCalls = 3000;
    std::atomic<int> running{2};
    const auto hammer = [&](int thread) {
        for (int i = 0; i < kCalls; ++i) {
            const QString text = QStringLiteral("%1-%2").arg(thread).arg(i);
            bar.SetNotice(text, 10, i % 2 == 0 ? TRUE : FALSE);
            bar.SetStatusText(text);
            bar.SetCloudState(i % 5);
        }
        --running;
    };
    std::thread first(hammer, 1), second(hammer, 2);
    int repaints = 0;
    while (running > 0 || repaints < 10) {
        bar.Invalidate(FALSE);
        bar.UpdateWindow();
        QCoreApplication::processEvents();
        ++repaints;
    }
    first.join();
    second.join();

    // The last calls, made after all the others, win over everything queued.
    std::thread last([this] {
        bar.SetStatusText(QStringLiteral("last path"));
        bar.SetCloudState(3);
        bar.SetNotice(QStringLiteral("last notice"), 10, FALSE);
    });
    last.join();
    ASSERT_TRUE(kvrtest::ProcessUntil([this] { return bar.NoticeText() == QStringLiteral("last notice"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.NoticeText(), QStringLiteral("last notice"));
    EXPECT_FALSE(bar.IsNoticeBlinking());
    EXPECT_EQ(bar.StatusText(), QStringLiteral("last path"));
    EXPECT_EQ(bar.CloudState(), 3);
    EXPECT_EQ(bar.CloudPicture(), 1722u);
    EXPECT_TRUE(platform::TimerService::isActive(&bar, CTamberStatusBar::kNoticeTimer));
    EXPECT_FALSE(platform::TimerService::isActive(&bar, CTamberStatusBar::kBlinkTimer));
    EXPECT_TRUE(platform::TimerService::isActive(&bar, CTamberStatusBar::kCloudTimer));
}

} // namespace
