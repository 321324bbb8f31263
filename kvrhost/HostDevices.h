// The three device kinds the host serves and the FTDI recovery mode. The
// FTDI and HID devices have files of their own; the Bluetooth recorder is
// still to come: its Open fails, so a host run ends with a close notice of
// reason 3.
#pragma once

#include "kvrhost/Device.h"
#include "kvrhost/FtdiDevice.h"
#include "kvrhost/HidDevice.h"
#include "kvrhost/HostCommandLine.h"

#include <memory>

// What a kind shares until its recorder is built.
class CRecorderSeam : public CDevice {
public:
    ~CRecorderSeam() override;
    bool Open(const QString& deviceId, DWORD timeoutMs) override;
    void Close() override;

protected:
    using CDevice::CDevice;
    bool Transfer() override;
};

class CBluetoothDevice : public CRecorderSeam {
public:
    CBluetoothDevice(const QString& deviceId, const QString& ipAddress, const QString& portNo)
        : CRecorderSeam(deviceId, ipAddress, portNo, 2) {}

protected:
    bool HandlesSetName() const override { return false; }
};

// The device object of the command line's class.
std::unique_ptr<CDevice> CreateDevice(const HostCommandLine& line);

// The recovery mode with the tokens after "ftdi_recovery" (FtdiRecovery.h):
// exit code 0 when the description was written, 1 otherwise.
int RunFtdiRecovery(const QStringList& tokens);
