// CTamberStatusBar: the strip at the bottom of the main frame. For now an
// empty strip of its final height whose calls do nothing; the lamps, texts,
// progress, cloud icon and Cancel button come with the status bar itself.
#pragma once

#include "platform/win/Wnd.h"

#include <QString>

class CTamberStatusBar : public CWnd {
public:
    static constexpr int kHeight = 22;
    static constexpr UINT kControlId = 59393;

    BOOL CreateBar(CWnd* frame);

    void SetCloudState(int state);
    void SetNotice(const QString& text, int seconds, BOOL keepAsSecondLine);
    void SetStatusText(const QString& text);
    void SetProgress(int position, int range);

protected:
    void OnPaint() override;
};
