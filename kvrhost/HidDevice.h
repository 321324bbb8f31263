// CHidDevice: a recorder attached as a USB HID device. The recorder must
// answer a name read before the host listens and is polled every 500 ms
// while no client is connected; the relay runs one way: each pass reads one
// data packet (argument 128) and sends the whole 64-byte reply to the client,
// and nothing the client sends is ever read. A failed data read makes the
// next pass close, wait 1000 ms and open again; a rename is a HID name write
// followed by a reopen.
#pragma once

#include "kvrhost/Device.h"
#include "kvrhost/HidCommandHelper.h"

class CHidDevice : public CDevice {
public:
    // `opener` reaches the recorder (hidapi unless a test passes a fake).
    CHidDevice(const QString& serialNo, const QString& ipAddress, const QString& portNo,
               HidOpener opener = HidApiOpener());
    ~CHidDevice() override;

    // One attempt; the timeout is not used.
    bool Open(const QString& deviceId, DWORD timeoutMs) override;
    void Close() override;

protected:
    bool Prepare() override;
    int WaitPassSleepMs() const override { return 500; }
    bool CheckWhileWaiting() override;
    int RelayPauseMs() const override { return 0; }
    int ReopenPauseMs() const override { return 1000; }
    int Rename(const QString& name) override;
    bool Transfer() override;

private:
    CHidCommandHelper m_hid;
};
