// The import worker's thread procedure. Until the importers are wired to
// it, it takes every queued path and notes in the event log that the file
// was not imported; the queue must be drained, or the view would start it
// again at once.
#include "app/shell/TamberView.h"

#include "KVRSDK/EventLog.h"

unsigned CTamberView::ImportWorkerProc(CTamberView* view) {
    if (!view)
        return 1;
    QString path;
    while (view->PopImportFile(path))
        KVR_LOG_EVENT(QStringLiteral("Not imported (no importer yet): %s"), path);
    view->OnImportWorkerDone();
    return 1;
}
