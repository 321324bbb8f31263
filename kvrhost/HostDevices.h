// The three device kinds the host serves (each in files of its own) and the
// FTDI recovery mode.
#pragma once

#include "kvrhost/BluetoothDevice.h"
#include "kvrhost/Device.h"
#include "kvrhost/FtdiDevice.h"
#include "kvrhost/HidDevice.h"
#include "kvrhost/HostCommandLine.h"

#include <memory>

// The device object of the command line's class.
std::unique_ptr<CDevice> CreateDevice(const HostCommandLine& line);

// The recovery mode with the tokens after "ftdi_recovery" (FtdiRecovery.h):
// exit code 0 when the description was written, 1 otherwise.
int RunFtdiRecovery(const QStringList& tokens);
