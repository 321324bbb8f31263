#include "app/shell/CloudExchange.h"

#include "app/online/CloudService.h"
#include "app/online/SettingsDialogs.h"
#include "app/shell/Tamber.h"

#include "KVRSDK/EventLog.h"
#include "KVRSDK/KVRRegistry.h"
#include "KVRSDK/StartupGlobals.h"

#include "platform/win/MessageBox.h"

void StartCloudExchange(const QString& key) {
    CKVRCloudSettings settings;
    if (!key.isEmpty() && CloudCheckKey(key) &&
        CloudLoadSettings(key, QStringLiteral("current.cldset"), g_tempFolder, &settings) &&
        settings.complete) {
        DWORD (*routine)(void*) = settings.master ? CloudImportThread : CloudExportThread;
        theApp.m_cloud.Start([routine](const std::atomic<bool>&) { return routine(&theApp); });
        return;
    }
    if (CMainFrame* frame = theApp.MainFrame())
        frame->StatusBar().SetCloudState(0);
}

bool StopCloudExchange() {
    return theApp.m_cloud.Stop(kCloudStopWait);
}

INT_PTR CTamberApp::RunCloudDialog(CWnd* parent, QString& key) {
    CSetCloudDlg dialog(parent);
    const INT_PTR answer = dialog.DoModal();
    key = dialog.m_key;
    return answer;
}

void CTamberApp::StartCloud(const QString& key) {
    StartCloudExchange(key);
}

void CTamberApp::RunCloudSettings(CWnd* parent) {
    QString key;
    const INT_PTR answer = RunCloudDialog(parent, key);
    if (answer == 0)
        return;
    // Cancel leaves the stored key in force: a key the user typed and then
    // rejected is never used.
    if (answer != IDOK)
        key = RegReadString(QStringLiteral("CloudKey"), QString::fromLatin1(kProductSection));
    if (parent)
        parent->BeginWaitCursor();
    // The short stop first; a thread still inside a transfer is waited on,
    // as there is never a second one.
    const bool stopped = m_cloud.Stop(m_cloudFirstWait) || m_cloud.Stop(m_cloudSecondWait);
    if (parent)
        parent->EndWaitCursor();
    if (!stopped) {
        KVR_LOG_EVENT(QStringLiteral("The cloud thread did not stop; the exchange is not restarted."));
        if (m_frame)
            m_frame->StatusBar().SetCloudState(0);
        return;
    }
    StartCloud(key);
}
