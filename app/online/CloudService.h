// The cloud settings service and the export package, as the shell calls
// them. Still to come: the service itself; until then no key passes, no
// settings load and no package is written.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>

// The cloud settings record: complete when address, login and password are
// all set; master when the role is "master".
struct CKVRCloudSettings {
    BYTE complete = 0;
    BYTE master = 0;
    QString clientAddress;
    QString clientFolder;
    QString clientLogin;
    QString clientPassword;
};

// TRUE when the key's settings file can be fetched.
BOOL CloudCheckKey(const QString& key);
// Downloads the key's settings into the folder and reads them; FALSE on any failure.
BOOL CloudLoadSettings(const QString& key, const QString& fileName, const QString& folder,
                       CKVRCloudSettings* settings);
// Packs the record's patient into a .clz archive for the branch; the
// archive's path is filled in even when packing fails.
bool CloudExportPatient(const QString& recordPath, const QString& branchName, QString& archivePath);

// The two thread routines (the export routine on a branch, the import
// routine on the master); both poll the stop flag and return 0.
DWORD CloudExportThread(void* application);
DWORD CloudImportThread(void* application);
