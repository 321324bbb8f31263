// Start-up of the application object: registry defaults and what they
// switch, the update check handing over, a missing language file, the
// splash with its picture and version text, the frame's placement, and a
// timed notice closed by the frame's notice timer.
#include "ShellFixture.h"

#include "app/PatientStore.h"
#include "app/shell/CardMetrics.h"

#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/win/SystemMetrics.h"
#include "platform/win/TimerService.h"

#include <QCoreApplication>
#include <fstream>

namespace {

using kvrtest::ShellTest;
using kvrtest::TestApp;

// Stores the same text under both names, because start-up reads them by different rules: the
// update check runs for the number 1 alone, while any non-zero number mutes the sound.
TEST_F(ShellTest, RegistryDefaultsSwitchTheUpdateCheckAndTheSound) {
    struct Case {
        const char* value; // stored before start-up; null: none
        const char* storedAfter;
        bool checks; // for CheckUpdates
        bool muted;  // for DisableSound
    };
    // The text "2" therefore mutes without checking for updates, and "abc" counts as 0. In " 1x"
    // the leading blank and the trailing letter are passed over and it counts as 1. Text that is
    // already stored stays as it was, even when it is no clean number.
    const Case cases[] = {
        {nullptr, "1", true, false},  {"0", "0", false, false},   {"2", "2", false, true},
        {"abc", "abc", false, false}, {" 1x", " 1x", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        // The case without a value stores an empty string, which start-up treats as unset. Writing
        // it also clears what the previous case left, as all cases share one configuration folder.
        const QString stored = c.value ? QString::fromLatin1(c.value) : QString();
        SetProductValue("CheckUpdates", stored);
        SetProductValue("DisableSound", stored);
        TestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(ProductValue("CheckUpdates"), QString::fromLatin1(c.storedAfter));
        EXPECT_EQ(app.updateChecks, c.checks ? 1 : 0);
        // An empty DisableSound is written as "0" and so not muted.
        EXPECT_EQ(ProductValue("DisableSound"), c.value ? stored : QStringLiteral("0"));
        // The click sound is a global that outlives each application object. The case "abc"
        // follows the muted case "2", so start-up must also switch the sound back on.
        EXPECT_EQ(g_clickSound.IsMuted() != FALSE, c.muted);
        app.ExitInstance();
    }
}

TEST_F(ShellTest, AnInstallerHandedOverEndsStartUpBeforeTheSplash) {
    TestApp app;
    app.updateAnswer = TRUE;
    // A TRUE from the update check turns into a FALSE from InitInstance, with neither splash nor
    // main frame made.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.updateChecks, 1);
    EXPECT_FALSE(app.m_splash.WindowExists());
    EXPECT_EQ(app.MainFrame(), nullptr);
    // MFC calls ExitInstance after a failed InitInstance too, so it has to cope with a missing
    // frame and splash.
    app.ExitInstance();
}

TEST_F(ShellTest, StartsWithoutALanguageFileAndShowsTheSplash) {
    // Start-up changes this global, and earlier tests in the same process may have done so
    // already. Only the difference of 30 is checked, so the order of the tests does not matter.
    const float cardBefore = g_fCardHeightExpanded;
    TestApp app;
    ASSERT_TRUE(app.InitInstance()); // no Languages folder beside the tests
    EXPECT_FLOAT_EQ(g_fCardHeightExpanded, cardBefore + 30.0f);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_TRUE(app.MainFrame()->IsWindowVisible());
    EXPECT_EQ(AfxGetMainWnd(), app.MainFrame());
    // The splash (the default picture, as the language code is empty) fades out.
    ASSERT_TRUE(app.m_splash.WindowExists());
    EXPECT_EQ(app.m_splash.Surface()->qimage().size(), QSize(415, 273));
    // Called while the splash is still up, so shutdown itself has to take the splash window down.
    app.ExitInstance();
    EXPECT_FALSE(app.m_splash.WindowExists());
}

TEST_F(ShellTest, StoredPlacementOpensTheFrameThere) {
    // A fixed screen keeps the result independent of the machine. The stored rectangle fits on it:
    // 60 + 1200 = 1260 of 1920 across and 50 + 900 = 950 of 1080 down.
    platform::ScreenMetricsScope screen(1920, 1080);
    const QString section = QString::fromLatin1(kProductSection);
    RegWriteDword(QStringLiteral("MainWindowX"), 60, section);
    RegWriteDword(QStringLiteral("MainWindowY"), 50, section);
    RegWriteDword(QStringLiteral("MainWindowCX"), 1200, section);
    RegWriteDword(QStringLiteral("MainWindowCY"), 900, section);
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    CRect rect;
    app.MainFrame()->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 1200);
    EXPECT_EQ(rect.Height(), 900);
    app.ExitInstance();
}

TEST(ApplicationObject, RecordKindsAreThePatientStoresList) {
    TestApp app;
    EXPECT_EQ(app.m_recordKinds, (std::vector<int>{19, 1, 0, 11}));
    // Compares addresses, not contents: the application must refer to the store's own list, so
    // that a copy with equal values would fail here.
    EXPECT_EQ(&app.m_recordKinds, &CPatientStore::RecordKinds());
}

TEST(SplashRequests, PictureByLanguageCode) {
    struct Case {
        const char* code;
        UINT picture;
    };
    // Codes are compared whole and in their case: "ru" is not "RU", and "SRL" has a picture other
    // than "SR". An empty or unknown code gets the default, 917.
    for (const Case& c :
         {Case{"EN", 917}, Case{"RU", 931}, Case{"ru", 917}, Case{"SRL", 1709}, Case{"SR", 933},
          Case{"GR", 920}, Case{"JP", 1704}, Case{"", 917}, Case{"XX", 917}}) {
        EXPECT_EQ(CTamberApp::SplashPictureId(QString::fromLatin1(c.code)), c.picture) << c.code;
    }
}

TEST_F(ShellTest, VersionTextFromTheVersionFile) {
    const QString folder = QString::fromStdString(m_dir.file("program"));
    EXPECT_EQ(CTamberApp::VersionText(folder), QStringLiteral("ver. ")); // no file
    // Written only after the first check, so the same folder is seen without and then with the
    // file. The text shown is the value of Build.
    m_dir.write("program/Quorvane.version", "[Product]\r\nBuild=2.3.4\r\nLink=\r\n");
    EXPECT_EQ(CTamberApp::VersionText(folder), QStringLiteral("ver. 2.3.4"));
}

TEST_F(ShellTest, ATimedNoticeIsClosedByTheNoticeTimer) {
    // Set up before the application, so that the timers started from here on run on the test's
    // clock and not on real time.
    platform::ManualClockScope clock;
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    // Posted events are delivered before the clock moves, so that work already queued takes effect
    // first, and again afterwards for whatever the timers have posted.
    const auto advance = [](std::uint64_t ms) {
        QCoreApplication::sendPostedEvents();
        platform::TimerService::advance(ms);
        QCoreApplication::sendPostedEvents();
    };
    advance(1100); // the start-up splash fades out and is gone
    ASSERT_FALSE(app.m_splash.WindowExists());
    app.ShowNoticeText(QStringLiteral("Sent"), Gdiplus::Color(51, 181, 162), Gdiplus::Color(255, 255, 255),
                       Gdiplus::Color(0, 0, 0), 3000, 300, 100, 1);
    ASSERT_TRUE(app.m_splash.WindowExists());
    EXPECT_EQ(app.m_splash.Surface()->qimage().size(), QSize(300, 100));
    // Ten milliseconds short of the 3000 asked for, so the fade-out may not have begun.
    advance(2990);
    EXPECT_FALSE(
        platform::TimerService::isActive(&app.m_splash.Window(), CKVRSplashScreen::kTimerFadeOutStep));
    // Now the full 3000 ms are reached: the frame's notice timer fires once and is stopped, and
    // the splash's own fade-out timer takes over.
    advance(10);
    EXPECT_FALSE(platform::TimerService::isActive(app.MainFrame(), CMainFrame::kNoticeTimer));
    EXPECT_TRUE(
        platform::TimerService::isActive(&app.m_splash.Window(), CKVRSplashScreen::kTimerFadeOutStep));
    // Long enough for the fade-out steps to run to their end, after which the window is gone.
    advance(520);
    EXPECT_FALSE(app.m_splash.WindowExists());
    app.ExitInstance();
}

} // namespace
