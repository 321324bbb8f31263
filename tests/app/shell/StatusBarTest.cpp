// The status bar on the test clock: timed and blinking notices, the cloud
// states and their animation, the import progress with its Cancel button,
// the sound toggle with the click sound, the recorder lamp, the layout of
// the toggles and pictures of the bar for people to look at.
#include "StatusBarFixture.h"

#include "app/shell/DeviceLamp.h"

#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"

#include <QApplication>
#include <QTest>
#include <cstdlib>

namespace {

using kvrtest::CountPixels;
using kvrtest::IsDark;
using kvrtest::IsDarkRed;
using kvrtest::StatusBarTest;

// The notice area of the 800-pixel bar: (10, 0, W'/2, H).
const QRect kNoticeArea(10, 0, (800 - 2 * CTamberStatusBar::kHeight) / 2, CTamberStatusBar::kHeight - 1);

TEST_F(StatusBarTest, TimedNoticesExpireAndANewOneGetsItsOwnFullTime) {
    CreateBar();
    struct Step {
        const char* what;
        std::uint64_t advanceMs; // before the check
        const char* text;        // posted after the advance; null posts nothing
        int seconds;
        const char* shown;
    };
    // On the clock the second notice is posted at 6000 ms and is due to end at 16000. The checks
    // fall at 10500, past the first one's end at 10000, then at 15900 and 16100. A timer left over
    // from the first notice would clear the second too early.
    const Step steps[] = {
        {"first notice", 0, "first", 10, "first"},
        {"six seconds later a second one", 6000, "second", 10, "second"},
        {"the first one's time has run out, not the second's", 4500, nullptr, 0, "second"},
        {"just before its own ten seconds", 5400, nullptr, 0, "second"},
        {"after them", 200, nullptr, 0, ""},
    };
    // The clock moves first, then the notice is posted, and the text is checked last.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        platform::TimerService::advance(s.advanceMs);
        if (s.text)
            bar.SetNotice(QString::fromLatin1(s.text), s.seconds, FALSE);
        EXPECT_EQ(bar.NoticeText(), QString::fromLatin1(s.shown));
    }
    // The timer must not keep running once the notice has gone.
    EXPECT_FALSE(platform::TimerService::isActive(&bar, CTamberStatusBar::kNoticeTimer));
}

TEST_F(StatusBarTest, ABlinkingNoticeShowsInDarkRedBoldAndHidesInTurns) {
    CreateBar();
    // For a blinking notice the seconds are the length of each phase, not a lifetime: it is shown
    // for 2 s, hidden for 2 s, and so on.
    bar.SetNotice(QStringLiteral("Recorder battery low"), 2, TRUE);
    EXPECT_TRUE(bar.IsNoticeBlinking());
    for (int phase = 0; phase < 5; ++phase) {
        SCOPED_TRACE(phase);
        const bool shown = phase % 2 == 0;
        EXPECT_EQ(bar.NoticeText().isEmpty(), !shown);
        const QImage picture = Picture();
        // More than 20 pixels is enough to tell drawn text from none without depending on the
        // exact glyphs of the font.
        EXPECT_EQ(CountPixels(picture, kNoticeArea, IsDarkRed) > 20, shown);
        // Holds in both phases: the blinking text is red, and nothing else dark may be drawn in
        // the notice area.
        EXPECT_EQ(CountPixels(picture, kNoticeArea, IsDark), 0);
        platform::TimerService::advance(2000);
    }
    // A timed notice in its place is black and regular and stops the blinking.
    bar.SetNotice(QStringLiteral("Archive sent"), 3, FALSE);
    // Five advances have left the blinking notice in a hidden phase, so the new notice has to
    // appear by itself and not with the next blink.
    EXPECT_FALSE(platform::TimerService::isActive(&bar, CTamberStatusBar::kBlinkTimer));
    const QImage picture = Picture();
    EXPECT_EQ(CountPixels(picture, kNoticeArea, IsDarkRed), 0);
    EXPECT_GT(CountPixels(picture, kNoticeArea, IsDark), 20);
}

TEST_F(StatusBarTest, AnEmptyTextRemovesEitherNoticeAndStopsBothTimers) {
    CreateBar();
    for (const BOOL blink : {FALSE, TRUE}) {
        SCOPED_TRACE(blink);
        // The 10000 seconds are far longer than the 20 seconds advanced below, so an empty text
        // here comes from the removal and not from the notice running out.
        bar.SetNotice(QStringLiteral("Exporting the database"), 10000, blink);
        // The blink argument is FALSE in both rounds: an empty text has to end a blinking notice
        // as well, whichever kind the call names.
        bar.SetNotice(QString(), 0, FALSE);
        EXPECT_TRUE(bar.NoticeText().isEmpty());
        EXPECT_FALSE(bar.IsNoticeBlinking());
        EXPECT_FALSE(platform::TimerService::isActive(&bar, CTamberStatusBar::kNoticeTimer));
        EXPECT_FALSE(platform::TimerService::isActive(&bar, CTamberStatusBar::kBlinkTimer));
        platform::TimerService::advance(20000);
        EXPECT_TRUE(bar.NoticeText().isEmpty()); // a blink copy would come back
    }
}

TEST_F(StatusBarTest, CloudStatesShowTheirPicturesAndAnimateUploadsAndDownloads) {
    // Before the bar's toggles exist a state is ignored, not stored.
    bar.SetCloudState(3);
    EXPECT_EQ(bar.CloudState(), 0);
    CreateBar();
    EXPECT_EQ(bar.CloudPicture(), 1719u); // the plain cloud until the first state
    // The state is 0 although the picture is not the one for state 0, which is 1720. The two agree
    // only after the first SetCloudState.
    EXPECT_EQ(bar.CloudState(), 0);

    struct Case {
        int state;
        UINT pictures[4]; // at 0, 300, 600 and 900 ms; a still picture repeats
        bool animated;
    };
    // States outside the known ones, here 7 and -1, are stored as given but get the still picture
    // of state 0.
    const Case cases[] = {
        {0, {1720, 1720, 1720, 1720}, false},  {1, {1719, 1719, 1719, 1719}, false},
        {2, {1726, 1727, 1728, 1729}, true},   {3, {1722, 1723, 1724, 1725}, true},
        {4, {1721, 1721, 1721, 1721}, false},  {7, {1720, 1720, 1720, 1720}, false},
        {-1, {1720, 1720, 1720, 1720}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case starts one frame into the upload animation. Still states must stop its timer,
        // and setting state 2 again must restart at 1726 instead of going on from 1727.
        bar.SetCloudState(2); // from an animation in progress
        platform::TimerService::advance(300);
        bar.SetCloudState(c.state);
        EXPECT_EQ(bar.CloudState(), c.state);
        EXPECT_EQ(platform::TimerService::isActive(&bar, CTamberStatusBar::kCloudTimer), c.animated);
        // The picture is checked before the clock moves, which gives the four times 0, 300, 600
        // and 900 ms.
        for (const UINT picture : c.pictures) {
            EXPECT_EQ(bar.CloudPicture(), picture);
            platform::TimerService::advance(300);
        }
    }
    // After the fourth frame the first comes again.
    bar.SetCloudState(3);
    // Four steps of 300 ms lead from 1722 over 1723, 1724 and 1725 back to 1722.
    platform::TimerService::advance(4 * 300);
    EXPECT_EQ(bar.CloudPicture(), 1722u);
}

TEST_F(StatusBarTest, ProgressShowsClampsAndGoesWithItsCancelButton) {
    CreateBar();
    // No progress shown: nothing appears, but the owner is stored.
    bar.SetProgress(&owner, -1, -1);
    EXPECT_EQ(bar.ProgressOwner(), &owner);
    EXPECT_EQ(Child(CTamberStatusBar::kCancelButtonId), nullptr);
    EXPECT_EQ(Child(CTamberStatusBar::kProgressId), nullptr);

    struct Case {
        int range, position;
        int upper, shown;
    };
    // A position past the range is cut to its end, so 15 of 10 shows 10. A range above 65535, the
    // largest 16-bit number, is cut to that. A range of 0 still shows the controls, with the
    // position held at 0.
    for (const Case c :
         {Case{10, 15, 10, 10}, Case{70000, 5, 65535, 5}, Case{100, 40, 100, 40}, Case{0, 3, 0, 0}}) {
        SCOPED_TRACE(c.range);
        bar.SetProgress(&owner, c.range, c.position);
        // The cast gives null both for a missing child and for one of another type, so the
        // assertion below covers both.
        auto* progress = dynamic_cast<CProgressCtrl*>(Child(CTamberStatusBar::kProgressId));
        ASSERT_NE(progress, nullptr);
        ASSERT_NE(Child(CTamberStatusBar::kCancelButtonId), nullptr);
        int lower = -1, upper = -1;
        progress->GetRange(lower, upper);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(progress->GetPos(), c.shown);
    }
    // The negative range is what removes the controls. The owner is replaced in the same call,
    // here by none.
    bar.SetProgress(nullptr, -1, 0);
    EXPECT_EQ(Child(CTamberStatusBar::kCancelButtonId), nullptr);
    EXPECT_EQ(Child(CTamberStatusBar::kProgressId), nullptr);
    EXPECT_EQ(bar.ProgressOwner(), nullptr);
}

TEST_F(StatusBarTest, CancelAsksTheOwnerToStopTheImport) {
    CreateBar();
    bar.SetProgress(&owner, 20, 3);
    auto* button = dynamic_cast<CButton*>(Child(CTamberStatusBar::kCancelButtonId));
    ASSERT_NE(button, nullptr);
    // The fixture registers each text under the name of its id, so the id's name is the expected
    // caption in any language.
    EXPECT_EQ(button->GetWindowText(), QStringLiteral("IDS_BTN_CANCEL"));
    EXPECT_EQ(button->GetFont().pixelSize(), bar.font().pixelSize());
    // The click goes to the Qt widget inside the button, so the whole way from the mouse event
    // over the bar to the owner is covered. The owner counts a cancel message only when both its
    // parameters are 0.
    QTest::mouseClick(button->ButtonWidget(), Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_EQ(owner.cancels, 1);

    // Without an owner Cancel does nothing, also when the frame calls it.
    bar.SetProgress(nullptr, 20, 4);
    // The button fetched earlier is used again, which relies on a second SetProgress with a range
    // of 0 or more keeping the existing button.
    QTest::mouseClick(button->ButtonWidget(), Qt::LeftButton, {}, QPoint(50, 10));
    // Called directly as well, so the check for a missing owner has to be in the handler and not
    // only in the button's path.
    bar.OnCancelImport();
    EXPECT_EQ(owner.cancels, 1);
}

TEST_F(StatusBarTest, TheSoundToggleClicksBeforeMutingAndAfterUnmuting) {
    // Has to be stored before CreateBar, because the toggle takes its first state from this value
    // when it is created.
    SetProductValue("DisableSound", QStringLiteral("0"));
    CreateBar();
    auto* toggle = dynamic_cast<CKVRToggle*>(Child(CTamberStatusBar::kSoundToggleId));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetCheck(), 0);

    ClickChild(CTamberStatusBar::kSoundToggleId);
    // The order matters for what the user hears: the click has to sound before muting, and after
    // unmuting in the other direction, or it would be lost.
    EXPECT_EQ(bar.sounds, (std::vector<QString>{"click", "mute"}));
    EXPECT_EQ(ProductValue("DisableSound"), QStringLiteral("1"));

    // Cleared so that the second click is compared by its own sounds alone.
    bar.sounds.clear();
    ClickChild(CTamberStatusBar::kSoundToggleId);
    EXPECT_EQ(bar.sounds, (std::vector<QString>{"unmute", "click"}));
    EXPECT_EQ(ProductValue("DisableSound"), QStringLiteral("0"));
}

TEST_F(StatusBarTest, TheSoundToggleStartsCheckedWhenSoundIsDisabled) {
    SetProductValue("DisableSound", QStringLiteral("1"));
    CreateBar();
    auto* toggle = dynamic_cast<CKVRToggle*>(Child(CTamberStatusBar::kSoundToggleId));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetCheck(), 1);
    ClickChild(CTamberStatusBar::kSoundToggleId);
    // The first click on a toggle that starts checked has to unmute, so the toggle's state and the
    // stored value must agree from the beginning.
    EXPECT_EQ(bar.sounds, (std::vector<QString>{"unmute", "click"}));
    EXPECT_EQ(ProductValue("DisableSound"), QStringLiteral("0"));
}

TEST_F(StatusBarTest, TheTogglesSitAtTheRightEndWithTheirOffset) {
    CreateBar();
    for (const int width : {800, 1920}) {
        SCOPED_TRACE(width);
        bar.MoveWindow(0, 0, width, kH);
        CRect cloud, sound;
        Child(CTamberStatusBar::kCloudToggleId)->GetWindowRect(&cloud);
        Child(CTamberStatusBar::kSoundToggleId)->GetWindowRect(&sound);
        bar.ScreenToClient(&cloud);
        bar.ScreenToClient(&sound);
        // Right edge, height and bottom edge of the bar, named so that the expected rectangles
        // below read as formulas.
        const int r = width, h = kH, b = kH;
        // Were the height 30 on an 800-pixel bar, the cloud would run from 740 to 770 and the
        // sound toggle from 707 to 737, leaving 3 pixels between them and one bar height free at
        // the right end.
        EXPECT_EQ(cloud, CRect(r - 2 * h, 0, r - h, b - 1));
        EXPECT_EQ(sound, CRect(r - 2 * h - (h + 3), 0, r - h - (h + 3), b - 1));
        // Depends on the height alone, so it is the same at both widths.
        EXPECT_EQ(bar.ReservedWidth(), 2 * h);
    }
    // The bar is 1920 pixels wide by now, yet these two sit at fixed places from the left: the
    // progress is 180 wide, then come 6 free pixels and a button of 100.
    bar.SetProgress(&owner, 10, 1);
    CRect progress, button;
    Child(CTamberStatusBar::kProgressId)->GetWindowRect(&progress);
    Child(CTamberStatusBar::kCancelButtonId)->GetWindowRect(&button);
    bar.ScreenToClient(&progress);
    bar.ScreenToClient(&button);
    EXPECT_EQ(progress, CRect(7, 1, 187, kH - 2));
    EXPECT_EQ(button, CRect(193, 1, 293, kH - 1));
}

TEST_F(StatusBarTest, TheLampTextNamesTheRecorder) {
    struct Case {
        const char* name;
        const char* suffix;
        bool connected;
        const char* connectedText;
        UINT picture;
        const char* text;
    };
    // An empty name decides first: the lamp is 273 even though the flag says connected. With a
    // name the flag chooses between 274 and 275, while the leading text is the same for both, and
    // the suffix follows the name directly.
    const Case cases[] = {
        {"", "", true, "Recorder:", 273, "No recorder"},
        {"KVR-7", "", true, "Recorder:", 274, "Recorder: KVR-7"},
        {"KVR-7", " (...)", false, "Recorder:", 275, "Recorder: KVR-7 (...)"},
        // A translation with conversions of its own is shown as it is.
        {"KVR-7", "", false, "Recorder %d of %s:", 275, "Recorder %d of %s: KVR-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DeviceLamp lamp =
            ChooseDeviceLamp(QString::fromUtf8(c.name), QString::fromUtf8(c.suffix), c.connected,
                             QString::fromUtf8(c.connectedText), QStringLiteral("No recorder"));
        EXPECT_EQ(lamp.picture, c.picture);
        EXPECT_EQ(lamp.text, QString::fromUtf8(c.text));
    }
}

// The lamp of the bar in a frame: its colour follows the recorder's name and
// the frame's flag.
TEST_F(StatusBarTest, TheLampInTheFrameShowsTheRecorderState) {
    kvrtest::TestFrame frame(nullptr);
    ASSERT_TRUE(frame.CreateFrame(QStringLiteral("Quorvane")));
    frame.ShowWindow(SW_SHOWNORMAL);
    CTamberStatusBar& frameBar = frame.StatusBar();
    struct Case {
        const char* what;
        const char* name;
        BOOL connected;
        // A plain function pointer, as CountPixels takes it; the lambdas below fit because they
        // capture nothing.
        bool (*colour)(QRgb);
    };
    // Grey means that neighbouring channels differ by less than 12, which leaves room for shading
    // in the picture. Green and red ask for a clear lead of one channel over both others.
    const auto grey = [](QRgb p) {
        return std::abs(qRed(p) - qGreen(p)) < 12 && std::abs(qGreen(p) - qBlue(p)) < 12;
    };
    const auto green = [](QRgb p) { return qGreen(p) > qRed(p) + 50 && qGreen(p) > qBlue(p) + 50; };
    const auto red = [](QRgb p) { return qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60; };
    const Case cases[] = {
        {"no recorder named", "", TRUE, grey},
        {"connected", "KVR-7", TRUE, green},
        {"named, not connected", "KVR-7", FALSE, red},
    };
    CRect client;
    frameBar.GetClientRect(&client);
    // The lamp's square: (W' - 1.5 H - 18, 0, H, H) with W' = W - 2 H.
    const int lampLeft = client.Width() - 2 * kH - kH * 3 / 2 - 18;
    // Only 4 x 4 pixels around the lamp's middle are looked at, away from its rim and the
    // background, so all 16 of them must have the colour.
    const QRect lampMiddle(lampLeft + kH / 2 - 1, kH / 2, 4, 4);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_recorderName = QString::fromUtf8(c.name);
        frame.m_bDeviceConnected = c.connected;
        // The grab draws the bar anew, so the changed name and flag have to show without the bar
        // being told of them.
        const QImage picture = frameBar.grab().toImage();
        EXPECT_EQ(CountPixels(picture, lampMiddle, c.colour), 16);
        picture.save(QStringLiteral("statusbar-lamp-%1.png").arg(++index));
    }
}

TEST_F(StatusBarTest, PicturesOfTheBarForPeopleToLookAt) {
    CreateBar();
    for (const int state : {0, 1, 2, 3, 4}) {
        bar.SetCloudState(state);
        Picture().save(QStringLiteral("statusbar-cloud-%1.png").arg(state));
    }
    // Without a check for null, since the bar has just been created and the other tests assert
    // that this child is a CKVRToggle.
    dynamic_cast<CKVRToggle*>(Child(CTamberStatusBar::kSoundToggleId))->SetCheck(1); // muted
    // These globals feed the lamp's text; TearDown clears them again for the next test.
    g_recorderName = QStringLiteral("KVR-7");
    g_statusText = QStringLiteral(" (...)");
    bar.SetNotice(QStringLiteral("Archive 2026-12-24 09-15-33.kvr.clz downloaded"), 10, FALSE);
    Picture().save(QStringLiteral("statusbar-notice.png"));
    bar.SetNotice(QStringLiteral("Recorder battery low"), 10, TRUE);
    Picture().save(QStringLiteral("statusbar-blinking.png"));

    // The import, on a wide bar so that the lamp's text stays far right.
    bar.SetNotice(QString(), 0, FALSE);
    // The status text's box ends at 595, so on the 800-pixel bar the lamp's text could reach into
    // the strip that is checked for dark pixels below.
    bar.MoveWindow(0, 0, 1920, kH);
    bar.SetProgress(&owner, 40, 25);
    bar.SetStatusText(QStringLiteral("/home/practice/Patients/Schmidt-Oberhausen, Annemarie/cloud_import/"
                                     "2026-12-24 09-15-33.kvr.clz"));
    bar.SetCloudState(3);
    // Lets pending events of the newly made progress and button be handled before the picture is
    // taken.
    QApplication::processEvents();
    const QImage picture = Picture();
    picture.save(QStringLiteral("statusbar-import.png"));
    // The long path is trimmed inside its box (295, 0, 300, H).
    EXPECT_GT(CountPixels(picture, QRect(300, 0, 290, kH - 1), IsDark), 20);
    // Starts just past the right end of the box, 295 + 300 = 595. A path that was not trimmed
    // would leave dark pixels here.
    EXPECT_EQ(CountPixels(picture, QRect(596, 0, 400, kH - 1), IsDark), 0);
}

} // namespace
