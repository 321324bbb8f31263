/*
 * Every call returns at once with its failure value, or 0 for the thread routines, and uses no
 * argument.
 */
#include "app/online/CloudService.h"

BOOL CloudCheckKey(const QString&) {
    return FALSE;
}

BOOL CloudLoadSettings(const QString&, const QString&, const QString&, CKVRCloudSettings*) {
    return FALSE;
}

bool CloudExportPatient(const QString&, const QString&, QString&) {
    return false;
}

DWORD CloudExportThread(void*) {
    return 0;
}

DWORD CloudImportThread(void*) {
    return 0;
}
