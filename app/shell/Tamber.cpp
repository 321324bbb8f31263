// Start-up and shutdown of the application object.
#include "app/shell/Tamber.h"

#include "app/PatientStore.h"
#include "app/online/CloudGlobal.h"
#include "app/shell/CardMetrics.h"
#include "app/shell/WindowPlacement.h"

#include "KVRSDK/EventLog.h"
#include "KVRSDK/GdiplusSetup.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"

#include "platform/format/NumberText.h"
#include "platform/win/SystemMetrics.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdlib>

// Built during static initialisation, before the QString constants further down in this file, so
// the constructor must not use them.
CTamberApp theApp;

namespace {
const QString kDisableSound = QStringLiteral("DisableSound");
const QString kCheckUpdates = QStringLiteral("CheckUpdates");
constexpr int kUpdateCheckSeconds = 5;

QString ProductSection() {
    return QString::fromLatin1(kProductSection);
}

int RegistryInteger(const QString& name) {
    return platform::format::LeadingInteger(RegReadString(name, ProductSection()));
}
} // namespace

// m_recordKinds is a reference and can only be bound here; the patient store's list has to outlive
// this object.
CTamberApp::CTamberApp() : m_recordKinds(CPatientStore::RecordKinds()) {}

CTamberApp::~CTamberApp() = default;

std::unique_ptr<CMainFrame> CTamberApp::MakeFrame() {
    return std::make_unique<CMainFrame>(&m_splash);
}

// Handles pending events but holds back mouse and keyboard input, so no click reaches a program
// that is only half started.
void CTamberApp::LetEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The order matters: the folders must be known before the log and the language file are opened,
// and GDI+ and the texts must be ready before the splash draws with them.
BOOL CTamberApp::InitInstance() {
    g_fCardHeightExpanded += 30.0f;
    std::setlocale(LC_ALL, "");
    StartGdiplus();
    InitStartupFolders();
    KVR_LOG_INIT(g_dataFolder + QStringLiteral("/Quorvane.log"), FALSE);
    // Without a language file the texts come back empty; start-up goes on.
    g_languageTable.LoadLanguage(g_programFolder);
    // Comes before the sound and the update check, since both read the values written here.
    WriteRegistryDefaults();
    OpenClickSound();
    // Asked before the splash, the cloud library and the frame exist, so a hand-over to the
    // installer leaves none of them to undo.
    if (UpdateHandedOver())
        return FALSE;
    ShowSplash();
    LetEventsRun();
    CloudGlobalInit();
    // Tells ExitInstance that there is a library start to undo; a start-up that ended earlier
    // leaves it false.
    m_curlStarted = true;
    LetEventsRun();
    m_frame = MakeFrame();
    if (!m_frame || !m_frame->CreateFrame(g_languageTable.GetString(AFX_IDS_APP_TITLE))) {
        m_frame.reset();
        m_splash.Close();
        return FALSE;
    }
    AfxSetMainWnd(m_frame.get());
    LetEventsRun();
    PlaceFrame();
    m_frame->UpdateWindow();
    m_splash.Close();
    return TRUE;
}

void CTamberApp::WriteRegistryDefaults() {
    // Only an empty value is filled in, so a "0" or "1" the user has already chosen survives each
    // start.
    if (RegReadString(kDisableSound, ProductSection()).isEmpty())
        RegWriteString(kDisableSound, QStringLiteral("0"), ProductSection());
    if (RegReadString(kCheckUpdates, ProductSection()).isEmpty())
        RegWriteString(kCheckUpdates, QStringLiteral("1"), ProductSection());
}

void CTamberApp::OpenClickSound() {
    g_clickSound.SetMute(RegistryInteger(kDisableSound));
    g_clickSound.Open(g_programFolder + QStringLiteral("/Sound/BtnPress.wav"));
}

bool CTamberApp::UpdateHandedOver() {
    // Any value other than 1 skips the check altogether, because && does not evaluate its right
    // side then.
    return RegistryInteger(kCheckUpdates) == 1 && RunUpdateCheck();
}

BOOL CTamberApp::RunUpdateCheck() {
    return m_updateCheck.CheckForUpdates(VersionFilePath(g_programFolder),
                                         g_languageTable.GetString(IDS_UPDATE_PROG_LANG), g_programFolder,
                                         g_dataFolder, kUpdateCheckSeconds);
}

void CTamberApp::PlaceFrame() {
    const WindowPlacement placement = ChooseWindowPlacement(
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ReadStoredWindowRect());
    switch (placement.kind) {
    case WindowPlacement::kMaximised:
        m_frame->ShowWindow(SW_SHOWMAXIMIZED);
        break;
    case WindowPlacement::kStored:
        m_frame->SetWindowPos(nullptr, placement.rect.left, placement.rect.top, placement.rect.Width(),
                              placement.rect.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
        break;
    default:
        m_frame->SizeAndCentre();
        break;
    }
}

int CTamberApp::ExitInstance() {
    // Comes first, because the clean-up below takes away libcurl, which the cloud thread may use
    // until it has ended.
    if (!m_cloud.StopForExit(m_cloudFirstWait, m_cloudSecondWait)) {
        // Everything is saved by now; the thread may still be using libcurl.
        KVR_LOG_EVENT(QStringLiteral("The cloud thread did not stop in time; the program ends without it."));
        StopGdiplus();
        // _Exit runs no destructors and no atexit handlers, which would otherwise tear down static
        // objects, theApp among them, under the running thread.
        std::_Exit(0);
    }
    if (m_curlStarted) {
        CloudGlobalCleanup();
        m_curlStarted = false;
    }
    StopGdiplus();
    m_frame.reset();
    m_splash.ReleaseWindow();
    return 0;
}
