/*
 * Defines the shared globals together in one source file, because C++ fixes the construction order
 * of such objects only within a file. The folder strings start out empty and have content only
 * after InitStartupFolders has run.
 */
#include "KVRSDK/StartupGlobals.h"

#include "KVRSDK/AppFolders.h"
#include "KVRSDK/DeviceHostMessageNames.h"
#include "KVRSDK/KVRRegistry.h"

#include "platform/win/RegisteredMessages.h"

// Constructed in this order, destroyed in the opposite one.
CKVRMLString g_languageTable;
float g_cardHeight = 70.0f;
CKVRSoundPlayer g_clickSound;
QString g_statusText;
QString g_recorderName;
QString g_programFolder;
QString g_dataFolder;
QString g_databaseFolder;
QString g_tempFolder;
QString g_commonFolder;
QString g_exportFolder;

// The arguments are filled by position and are all of the same type, so a swapped pair would
// compile unnoticed.
void InitStartupFolders() {
    InitAppFolders(g_programFolder, g_dataFolder, g_databaseFolder, g_tempFolder, g_commonFolder,
                   g_exportFolder, QString::fromLatin1(kProductSection));
}

const DeviceHostMessages& GetDeviceHostMessages() {
    // A function-local static: registration runs once, on the first call, even when several
    // threads arrive together, and later calls return the same ids.
    static const DeviceHostMessages messages = [] {
        DeviceHostMessages m{};
        m.close = RegisterWindowMessage(kDeviceHostCloseMessage);
        m.ready = RegisterWindowMessage(kDeviceHostReadyMessage);
        m.setName = RegisterWindowMessage(kDeviceHostSetNameMessage);
        m.setNameResult = RegisterWindowMessage(kDeviceHostSetNameResultMessage);
        m.shutdown = RegisterWindowMessage(kDeviceHostShutdownMessage);
        return m;
    }();
    return messages;
}
