/*
 * Records what child controls send to their parent and samples painted pixels for the tests. Each
 * WM_NOTIFY becomes one entry, stored in order of arrival, and a test-supplied rule then decides
 * the result; commands are kept in two parallel lists. Both handlers report the message as
 * handled.
 */
#include "NotifyLog.h"

#include "KVRSDK/Controls/KVRListCtrl.h"

#include <cstdlib>

namespace kvrcontroltest {

bool NotifyLog::Create(int width, int height) {
    return CreateEx(0, QString(), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height),
                    nullptr, 0) != FALSE;
}

std::vector<UINT> NotifyLog::Codes() const {
    std::vector<UINT> codes;
    for (const Entry& e : notes)
        codes.push_back(e.code);
    return codes;
}

std::vector<UINT> NotifyLog::Keys() const {
    std::vector<UINT> keys;
    for (const Entry& e : notes)
        if (e.code == NM_KEYDOWN)
            keys.push_back(e.key);
    return keys;
}

BOOL NotifyLog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    // The probe runs before the answer rule, so the entry holds the state as the control left it
    // when notifying.
    Entry entry{header.code, header.idFrom, header.hwndFrom, 0, -1, probe ? probe() : -1};
    if (header.code == NM_KEYDOWN)
        entry.key = reinterpret_cast<const NMKEY*>(lParam)->nVKey;
    if (header.code == NM_ITEMRBUTTONDOWN)
        entry.item = reinterpret_cast<const NMITEMRBUTTONDOWN*>(lParam)->iItem;
    // Stored before the rule is called, so a rule that reads the log finds the current
    // notification in it.
    notes.push_back(entry);
    *result = answer ? answer(header) : 0;
    return TRUE;
}

BOOL NotifyLog::OnCommand(WPARAM wParam, LPARAM lParam) {
    commands.push_back(wParam);
    commandSenders.push_back(lParam);
    return TRUE;
}

QImage Shot(QWidget& widget, const char* pngName) {
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (pngName)
        image.save(QString::fromUtf8(pngName));
    return image;
}

// Alpha is not compared.
bool Near(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace kvrcontroltest
