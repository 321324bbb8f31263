// The device host's command line: the recovery form ("ftdi_recovery", a
// serial number and name tokens) or the host form (the manager window's
// handle, the device id, then optionally the listening address and port).
#pragma once

#include "platform/win/WinMessages.h"

#include <QString>
#include <QStringList>

enum class DeviceClass { Ftdi, Hid, Bluetooth };

struct HostCommandLine {
    bool recovery = false;
    QStringList recoveryTokens; // after "ftdi_recovery": the serial, then the names

    HWND managerWindow = nullptr;
    QString deviceId; // as given
    DeviceClass deviceClass = DeviceClass::Ftdi;
    QString idForDevice; // the id handed to the device
    QString address;
    QString port;
};

// Every argument split at runs of blanks, empty tokens dropped.
QStringList SplitCommandTokens(const QStringList& arguments);
// The handle read like strtol: leading blanks, a sign, the leading digits;
// 0 without digits.
HWND ParseWindowHandle(const QString& token);
HostCommandLine ParseHostCommandLine(const QStringList& arguments);
