// One RFCOMM stream link to a Bluetooth device: a connect attempt to the
// device's serial service, and byte transfers both ways that never wait for
// the peer. The device host talks to this interface only, so that its tests
// run the relay on a socket pair.
#pragma once

#include "platform/net/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::devices {

class RfcommLink {
public:
    virtual ~RfcommLink() = default;

    // One attempt to connect to the device whose address is the low 48 bits
    // of `address`. `stopRequested` is asked at least every 100 ms while the
    // attempt waits; a stop fails it. Closes a link held before.
    virtual bool Connect(std::uint64_t address, const std::function<bool()>& stopRequested) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Takes what has arrived, at most `size` bytes, without waiting: Timeout
    // when nothing waits, Closed when the link has ended.
    virtual net::IoResult Receive(void* buffer, std::size_t size) = 0;
    // Sends all bytes, waiting for room a bounded time; false on failure.
    virtual bool Send(const void* bytes, std::size_t count) = 0;
};

// The link on BlueZ: the channel found by an SDP search of the device.
std::unique_ptr<RfcommLink> CreateBluezRfcommLink();

} // namespace platform::devices
