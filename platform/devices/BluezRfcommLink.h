// The RFCOMM link on BlueZ sockets. The channel comes from an SDP search of
// the device for the RFCOMM protocol; the connects of both the search and
// the link are non-blocking and polled, so that a stop is seen.
#pragma once

#include "platform/devices/StreamSocketLink.h"

#include <bluetooth/bluetooth.h>

namespace platform::devices {

class BluezRfcommLink : public StreamSocketLink {
public:
    bool Connect(std::uint64_t address, const std::function<bool()>& stopRequested) override;

    // The low 48 bits of `address`, lowest byte first as BlueZ keeps them.
    static bdaddr_t ToBdaddr(std::uint64_t address);
    // The RFCOMM channel of the first service record that names one within
    // 1..30, or -1 (no record, no answer, or a stop).
    static int FindRfcommChannel(const bdaddr_t& device, const std::function<bool()>& stopRequested);
};

} // namespace platform::devices
