// The objects that exist before the program's start-up code runs: the
// language table, the left pane's card height, the click-sound player, the
// status-bar strings, the six folders of the folder set and the ids of the
// device host's registered window messages.
#pragma once

#include "KVRSDK/KVRMLString.h"
#include "KVRSDK/KVRSoundPlayer.h"

#include <QString>

extern CKVRMLString g_languageTable;
// The current height of the left pane's patient card.
extern float g_cardHeight;
extern CKVRSoundPlayer g_clickSound;
// The text shown after the recorder's name in the status bar.
extern QString g_statusText;
// The connected recorder's name in the status bar.
extern QString g_recorderName;

// The folder set, filled by InitAppFolders at start-up and only read after.
extern QString g_programFolder;
extern QString g_dataFolder;
extern QString g_databaseFolder;
extern QString g_tempFolder;
extern QString g_commonFolder;
extern QString g_exportFolder;

// Fills the folder set for the product (runs once at start-up).
void InitStartupFolders();

// The ids of the device host's manager-window messages, registered by name
// in this order on first use.
struct DeviceHostMessages {
    UINT close;
    UINT ready;
    UINT setName;
    UINT setNameResult;
    UINT shutdown;
};
const DeviceHostMessages& GetDeviceHostMessages();
