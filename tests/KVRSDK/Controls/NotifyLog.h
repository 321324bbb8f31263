// A parent window for the list, edit and panel tests: it logs every
// WM_NOTIFY (with the key or row it carries) and WM_COMMAND of its children
// and answers notifications by a rule the test sets.
#pragma once

#include "platform/win/CommonControls.h"
#include "platform/win/Wnd.h"

#include <QImage>
#include <functional>
#include <vector>

namespace kvrcontroltest {

class NotifyLog : public CWnd {
public:
    struct Entry {
        UINT code;
        UINT_PTR idFrom;
        HWND from;
        UINT key;  // NM_KEYDOWN: the virtual key
        int item;  // NM_ITEMRBUTTONDOWN: the row
        int state; // what `probe` answered at that moment, or -1
    };
    std::vector<Entry> notes;
    std::vector<WPARAM> commands;
    std::vector<LPARAM> commandSenders;
    std::function<LRESULT(const NMHDR&)> answer;
    std::function<int()> probe;

    bool Create(int width, int height);
    std::vector<UINT> Codes() const;
    // The NM_KEYDOWN keys seen.
    std::vector<UINT> Keys() const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The widget painted now, as 32-bit ARGB; also written to `pngName` in the
// test's folder when a name is given.
QImage Shot(QWidget& widget, const char* pngName = nullptr);

// Each of red, green and blue within `tolerance` of the expected colour.
bool Near(const QColor& actual, const QColor& expected, int tolerance);

} // namespace kvrcontroltest
