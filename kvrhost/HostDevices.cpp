#include "kvrhost/HostDevices.h"

CRecorderSeam::~CRecorderSeam() {
    CRecorderSeam::Close();
}

bool CRecorderSeam::Open(const QString&, DWORD) {
    return false;
}

void CRecorderSeam::Close() {
    m_bOpen = false;
}

bool CRecorderSeam::Transfer() {
    return false;
}

std::unique_ptr<CDevice> CreateDevice(const HostCommandLine& line) {
    switch (line.deviceClass) {
    case DeviceClass::Bluetooth:
        return std::make_unique<CBluetoothDevice>(line.idForDevice, line.address, line.port);
    case DeviceClass::Hid:
        return std::make_unique<CHidDevice>(line.idForDevice, line.address, line.port);
    case DeviceClass::Ftdi:
        break;
    }
    // The FTDI case leaves the switch to end here, so the function returns a device for whatever
    // value the class holds.
    return std::make_unique<CFtdiDevice>(line.idForDevice, line.address, line.port,
                                         platform::devices::CreateLibFtdiPort());
}
