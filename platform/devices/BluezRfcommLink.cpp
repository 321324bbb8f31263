/*
 * Connects to a Bluetooth device in two stages: an SDP session finds the channel, then an RFCOMM
 * socket connects to it. Both stages use waitConnected() to await a pending connect. The SDP lists
 * and records are freed by hand here, and who owns the data inside a list decides how it is freed.
 * The base class receives the socket only after the connect has succeeded.
 */
#include "platform/devices/BluezRfcommLink.h"

#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::devices {

namespace {

constexpr int kStopPollMs = 100;
constexpr int kFirstChannel = 1;
constexpr int kLastChannel = 30;

// Waits for a non-blocking connect on `fd` to finish, looking at the stop
// between polls; true when it connected.
bool waitConnected(int fd, const std::function<bool()>& stopRequested) {
    // The stop is asked before the first poll too, so one already requested wins over a finished
    // connect. A poll that times out or is interrupted by a signal starts another round.
    for (;;) {
        if (stopRequested())
            return false;
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, kStopPollMs);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0)
            break;
    }
    // Being ready only means the connect has ended; SO_ERROR tells whether it succeeded (0) or why
    // it failed.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// The channel a service record gives for RFCOMM, or -1.
int channelOf(const sdp_record_t* record) {
    sdp_list_t* protocols = nullptr;
    if (sdp_get_access_protos(record, &protocols) != 0)
        return -1;
    const int channel = sdp_get_proto_port(protocols, RFCOMM_UUID);
    // The result is a list of lists. Both levels are freed, but not the protocol data inside,
    // which still belongs to the record.
    for (sdp_list_t* p = protocols; p; p = p->next)
        sdp_list_free(static_cast<sdp_list_t*>(p->data), nullptr);
    sdp_list_free(protocols, nullptr);
    // The answer comes from the device: only a real RFCOMM channel counts.
    return channel >= kFirstChannel && channel <= kLastChannel ? channel : -1;
}

// The records of the device that name the RFCOMM protocol, all attributes.
sdp_list_t* searchRfcommRecords(sdp_session_t* session) {
    uuid_t rfcomm;
    sdp_uuid16_create(&rfcomm, RFCOMM_UUID);
    // A range packs its first attribute id into the high 16 bits and its last into the low 16:
    // here 0x0000 to 0xFFFF.
    std::uint32_t allAttributes = 0x0000FFFF;
    sdp_list_t* search = sdp_list_append(nullptr, &rfcomm);
    sdp_list_t* attributes = sdp_list_append(nullptr, &allAttributes);
    sdp_list_t* records = nullptr;
    if (sdp_service_search_attr_req(session, search, SDP_ATTR_REQ_RANGE, attributes, &records) != 0)
        records = nullptr;
    // The list entries point to local variables, so only the nodes may be freed.
    sdp_list_free(search, nullptr);
    sdp_list_free(attributes, nullptr);
    return records;
}

} // namespace

bdaddr_t BluezRfcommLink::ToBdaddr(std::uint64_t address) {
    bdaddr_t result{};
    // For 0x112233445566, b[0] becomes 0x66 and b[5] becomes 0x11; bits above the 48th are
    // dropped.
    for (std::uint8_t& byte : result.b) {
        byte = static_cast<std::uint8_t>(address & 0xFF);
        address >>= 8;
    }
    return result;
}

int BluezRfcommLink::FindRfcommChannel(const bdaddr_t& device, const std::function<bool()>& stopRequested) {
    const bdaddr_t anyLocal{};
    sdp_session_t* session = sdp_connect(&anyLocal, &device, SDP_NON_BLOCKING);
    if (!session)
        return -1;
    int channel = -1;
    if (waitConnected(sdp_get_socket(session), stopRequested)) {
        sdp_list_t* records = searchRfcommRecords(session);
        for (sdp_list_t* r = records; r; r = r->next) {
            auto* record = static_cast<sdp_record_t*>(r->data);
            // The loop goes on after a channel is found because every record still has to be
            // freed; the first valid channel is kept.
            if (channel < 0)
                channel = channelOf(record);
            sdp_record_free(record);
        }
        // The records are gone already, so this frees the nodes alone.
        sdp_list_free(records, nullptr);
    }
    sdp_close(session);
    return channel;
}

bool BluezRfcommLink::Connect(std::uint64_t address, const std::function<bool()>& stopRequested) {
    // The old link is closed before the search, so a failed attempt leaves no link open.
    Close();
    const bdaddr_t device = ToBdaddr(address);
    const int channel = FindRfcommChannel(device, stopRequested);
    if (channel < 0)
        return false;
    net::SocketHandle attempt(::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM));
    if (!attempt.isOpen())
        return false;
    sockaddr_rc remote{};
    remote.rc_family = AF_BLUETOOTH;
    remote.rc_bdaddr = device;
    remote.rc_channel = static_cast<std::uint8_t>(channel);
    // A connect that succeeds at once skips the wait; an error other than EINPROGRESS ends the
    // attempt.
    if (::connect(attempt.fd(), reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0 &&
        (errno != EINPROGRESS || !waitConnected(attempt.fd(), stopRequested)))
        return false;
    Adopt(std::move(attempt));
    return true;
}

std::unique_ptr<RfcommLink> CreateBluezRfcommLink() {
    return std::make_unique<BluezRfcommLink>();
}

} // namespace platform::devices
