/*
 * Reports that there is no update, whatever the arguments are.
 */
#include "app/online/UpdateCheck.h"

BOOL CKVRUpdateCheck::CheckForUpdates(const QString&, const QString&, const QString&, const QString&, int) {
    return FALSE;
}
