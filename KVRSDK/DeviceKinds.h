// Lookups between record kinds and their file extensions, recorder model
// codes and their names and hardware generations, and the names of the
// SDK's error codes and device categories. All read constant tables.
#pragma once

#include <QString>

// The record-file extension of a kind (without the dot); "dat" for 0, 15
// and any value outside 1..55.
QString DeviceTypeToExtension(int recordKind);
// The kind of a bare extension, a file name or a path (compared exactly,
// case-sensitive); 0 for "dat", -1 when the text names no record kind.
int ExtensionToDeviceType(const QString& fileNameOrExtension);

// The name of a recorder model code 1..75; empty for 67 and other values.
QString DeviceTypeToModelName(int modelCode);
// The code of the first model whose name the announced name begins with
// (case-sensitive; more specific names are tried first); 0 for none.
int ModelNameToDeviceType(const QString& announcedName);
// The hardware generation 0..7 of a model code; -1 for codes of none.
int DeviceTypeToGeneration(int modelCode);
// The generic model code of the model's generation; 0 for codes of none.
int DeviceTypeToGenericDeviceType(int modelCode);

// The SDK's error codes: 0 is success.
enum KVRError {
    KVRErrorSuccess = 0,
    KVRErrorAlreadyWorks,
    KVRErrorNotInitialized,
    KVRErrorUsb,
    KVRErrorSocket,
    KVRErrorThread,
    KVRErrorFtdLib,
    KVRErrorParam,
    KVRErrorWatchdog,
    KVRErrorConnect,
    KVRErrorConnectionClosed,
    KVRErrorNotOpened,
    KVRErrorMem,
};

// The device categories that the device-manager control reports.
enum KVRDeviceCategory {
    KVRDeviceCategoryFTDI = 0,
    KVRDeviceCategoryBLUETOOTH,
    KVRDeviceCategoryETHERNET,
    KVRDeviceCategoryHID,
};

// The enumerator's name of an error code 0..12; empty otherwise.
QString ErrorCodeToName(int code);
// The enumerator's name of a category 0..3; empty otherwise.
QString DeviceCategoryToName(int category);
