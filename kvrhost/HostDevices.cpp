#include "kvrhost/HostDevices.h"

std::unique_ptr<CDevice> CreateDevice(const HostCommandLine& line) {
    switch (line.deviceClass) {
    case DeviceClass::Bluetooth:
        return std::make_unique<CBluetoothDevice>(line.idForDevice, line.address, line.port,
                                                  platform::devices::CreateBluezRfcommLink());
    case DeviceClass::Hid:
        return std::make_unique<CHidDevice>(line.idForDevice, line.address, line.port);
    case DeviceClass::Ftdi:
        break;
    }
    return std::make_unique<CFtdiDevice>(line.idForDevice, line.address, line.port,
                                         platform::devices::CreateLibFtdiPort());
}
