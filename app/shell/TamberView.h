// CTamberView: the main frame's client. For now an empty client area; the
// splitter, left pane, property sheet and import queue come with the view
// itself. What the frame asks of it already: whether an import worker runs,
// and the cancel request (WM_USER+102) that drops queued imports and stops
// the worker.
#pragma once

#include "platform/win/Wnd.h"

class CTamberView : public CWnd {
public:
    static constexpr UINT kCancelImportMessage = WM_USER + 102;
    static constexpr UINT kControlId = 59648; // the frame's first pane

    BOOL CreateView(CWnd* frame);
    virtual bool IsImportWorkerRunning() const { return false; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Drops the queued imports and asks the worker to stop.
    virtual void OnCancelImport() {}
    void OnPaint() override;
};
