// The hidden host window: takes the manager's requests (SETNAME, CLOSE,
// SHUTDOWN) and runs the watchdog and manager-check timers and the
// worker's keep-alive. Exported, so the manager reaches it by its handle;
// only the process that owns the manager window may send to it.
#pragma once

#include "platform/ipc/ExportedWnd.h"

class CHostWnd : public CExportedWnd {
public:
    static const QString kTitle;
    static const QString kClassName;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void stopAndQuit();
    void handleSetName(LPARAM sectionNumber);
    void onWatchdog();
    void onManagerCheck();
};
