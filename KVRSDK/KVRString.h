// Texts of the program's own string resources, loaded by id: the language
// list file's name (936) and the restart command line (935).
#pragma once

#include "platform/win/WinDefs.h"

#include <QByteArray>
#include <QString>

inline constexpr UINT IDS_RESTART_COMMAND_LINE = 935;
inline constexpr UINT IDS_LANGUAGE_LIST_FILE = 936;

// The text of a string resource; empty for an id the program does not have.
QString LoadStringResource(UINT id);

// A wide string loaded from a string resource; an empty result is traced.
class CKVRStringW : public QString {
public:
    CKVRStringW() = default;
    explicit CKVRStringW(UINT id);
};

// The same as a narrow (UTF-8) string.
class CKVRStringA : public QByteArray {
public:
    CKVRStringA() = default;
    explicit CKVRStringA(UINT id);
};
