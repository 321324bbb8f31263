#include "app/shell/CloudExchange.h"

#include "app/online/CloudService.h"
#include "app/shell/Tamber.h"

#include "KVRSDK/StartupGlobals.h"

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
