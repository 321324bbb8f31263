// CKVRUpdateCheck: the update checker of the application object. Still to
// come: the check itself; until then it never finds an update.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

class CKVRUpdateCheck {
public:
    // Runs the check for at most `seconds` seconds; TRUE when a downloaded
    // installer was handed over and the program must end.
    BOOL CheckForUpdates(const QString& versionFile, const QString& languageCode,
                         const QString& programFolder, const QString& dataFolder, int seconds);
};
